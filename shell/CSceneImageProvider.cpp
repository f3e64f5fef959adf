#include "shell/CSceneImageProvider.h"

#include "engine/CArchiveFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringList>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

CSceneImageProvider::CSceneImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QByteArray CSceneImageProvider::readMember(const QString &archivePath, const QString &memberName)
{
    CArchiveFile file(archivePath);
    QuaZip zip(&file);
    if (!zip.open(QuaZip::mdUnzip))
        return QByteArray();
    if (!zip.setCurrentFile(memberName))
        return QByteArray();
    QuaZipFile member(&zip);
    if (!member.open(QIODevice::ReadOnly))
        return QByteArray();

    // Read in chunks and stop one byte past the cap: the size in the archive's
    // directory is the archive's own claim and is not trusted.
    QByteArray data("");
    char chunk[64 * 1024];
    for (;;) {
        const qint64 got = member.read(chunk, sizeof chunk);
        if (got <= 0)
            break;
        if (data.size() + got > MaxMemberBytes)
            return QByteArray();
        data.append(chunk, int(got));
    }
    return data;
}

QImage CSceneImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    const QStringList parts = id.split(QLatin1Char('#'));
    if (parts.size() < 2)
        return QImage();
    QByteArray data = readMember(parts.at(0), parts.at(1));
    if (data.isNull())
        return QImage();

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPG");
    // size() reads only the header, so an absurd picture is refused before the decoder
    // allocates it.
    const QSize declared = reader.size();
    if (declared.isValid() && qint64(declared.width()) * declared.height() > MaxPixels)
        return QImage();

    const QImage image = reader.read();
    if (size)
        *size = image.size(); // 0 by 0 when decoding failed
    return image;
}
