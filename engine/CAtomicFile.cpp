#include "engine/CAtomicFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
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

bool CAtomicFile::IsTemporaryName(const QString &fileName, QString *target)
{
    // QSaveFile appends "." and six random letters (A-Z, a-z) to the target's name.
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.[A-Za-z]{6}$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return false;
    if (target)
        *target = match.captured(1);
    return true;
}

namespace {

// Six letters written as a person writes a word ("backup", "BACKUP", "Backup") are more
// likely a user's own copy than random: such a file is kept, at the price of leaving
// about one temporary file in twenty behind.
bool looksLikeWord(const QString &fileName)
{
    const QString letters = fileName.right(6);
    const QString tail = letters.mid(1);
    return letters == letters.toLower() || letters == letters.toUpper()
        || (letters.at(0).isUpper() && tail == tail.toLower());
}

} // namespace

QStringList CAtomicFile::RemoveStaleTemporaries(const QString &folder, const QStringList &targetPatterns,
                                                bool recursive, const QDateTime &before)
{
    QList<QRegularExpression> targets;
    for (const QString &wildcard : targetPatterns)
        targets << QRegularExpression(QRegularExpression::wildcardToRegularExpression(wildcard),
                                      QRegularExpression::CaseInsensitiveOption);
    QStringList removed;
    // Links are neither followed into other folders nor removed: a save never makes one.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        QString target;
        if (!IsTemporaryName(it.fileName(), &target) || looksLikeWord(it.fileName()))
            continue;
        const bool ours = std::any_of(targets.cbegin(), targets.cend(),
                                      [&](const QRegularExpression &re) { return re.match(target).hasMatch(); });
        const QFileInfo info = it.fileInfo();
        if (ours && info.isFile() && !info.isSymLink() && info.lastModified() < before
            && QFile::remove(it.filePath()))
            removed << it.filePath();
    }
    return removed;
}
