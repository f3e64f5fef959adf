#include "engine/CAtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

bool CAtomicFile::Write(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    // Unbuffered, a write that fails says why (a buffered one fails at the flush, whose
    // error text is lost).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Cancel(file, error);
    if (!WriteAll(file, data.constData(), data.size()))
        return Cancel(file, error);
    return Commit(file, error);
}

bool CAtomicFile::WriteAll(QSaveFile &file, const char *data, qint64 size)
{
    // A write the system cut short (the disk filled up on the way) leaves no error; the
    // next one fails with the system's reason.
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool CAtomicFile::Commit(QSaveFile &file, QString *error)
{
    if (file.error() != QFileDevice::NoError || !file.flush() || file.error() != QFileDevice::NoError)
        return Cancel(file, error);
    if (file.commit())
        return true;
    if (error)
        *error = Reason(file);
    return false;
}

bool CAtomicFile::Cancel(QSaveFile &file, QString *error)
{
    if (error)
        *error = Reason(file);
    file.cancelWriting();
    return false;
}

QString CAtomicFile::Reason(const QSaveFile &file)
{
    // QSaveFile refuses a file it may not replace in its own words; the system's are shorter
    // and the same as for a folder that refuses the new file.
    const QFileInfo info(file.fileName());
    if (file.error() == QFileDevice::WriteError && info.exists() && !info.isWritable())
        return qt_error_string(EACCES);
    return file.errorString();
}
