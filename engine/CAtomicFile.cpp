#include "engine/CAtomicFile.h"

#include <QSaveFile>

bool CAtomicFile::Write(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return Commit(file);
}

bool CAtomicFile::Commit(QSaveFile &file)
{
    if (file.error() != QFileDevice::NoError || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
