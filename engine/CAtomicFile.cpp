#include "engine/CAtomicFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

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
