#include "shell/CSceneImageProvider.h"

#include "engine/CArchiveFile.h"
#include "engine/CZipMember.h"

#include <QBuffer>
#include <QFile>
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
    // The walk to the member stops at the first match and never passes the member cap.
    if (!CZipMember::OpenForReading(&zip) || !CZipMember::Find(&zip, QFile::encodeName(memberName)))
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

QSize CSceneImageProvider::decodeSize(const QSize &stored, const QSize &requested)
{
    if (stored.isEmpty() || (requested.width() <= 0 && requested.height() <= 0))
        return QSize();
    const qreal byWidth = requested.width() > 0 ? qreal(requested.width()) / stored.width() : 0;
    const qreal byHeight = requested.height() > 0 ? qreal(requested.height()) / stored.height() : 0;
    // Covering the box serves a cropped view (the usual one) sharply; a letterboxed one
    // gets a little more than it shows.
    const qreal ratio = qMax(byWidth, byHeight);
    if (ratio >= 1)
        return QSize(); // never enlarged
    return QSize(qMax(1, qRound(stored.width() * ratio)), qMax(1, qRound(stored.height() * ratio)));
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QString CSceneImageProvider::decodePart(const QString &part)
{
    const QByteArray text = part.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const int high = i + 2 < text.size() && text.at(i) == '%' ? hexValue(text.at(i + 1)) : -1;
        const int low = high >= 0 ? hexValue(text.at(i + 2)) : -1;
        if (low >= 0) {
            bytes.append(char(high * 16 + low));
            i += 2;
        } else {
            bytes.append(text.at(i)); // a "%" that starts no escape stays as it is
        }
    }
    // The locale codec turns file-name bytes that are not UTF-8 back into the text the
    // catalogue holds for them.
    return QFile::decodeName(bytes);
}

QImage CSceneImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QStringList parts = id.split(QLatin1Char('#'));
    if (parts.size() < 2)
        return QImage();
    QByteArray data = readMember(decodePart(parts.at(0)), decodePart(parts.at(1)));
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
    const QSize scaled = decodeSize(declared, requestedSize);
    if (scaled.isValid())
        reader.setScaledSize(scaled);

    const QImage image = reader.read();
    if (size)
        *size = image.size(); // 0 by 0 when decoding failed
    return image;
}
