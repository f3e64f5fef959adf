#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QSaveFile;

// Whole-file replacement for every file the engine writes: the new content goes to a
// temporary file that replaces the old one only when all of it reached the disk.
class CAtomicFile
{
public:
    // Writes data to path; false (old file untouched) when any part of it could not be written.
    static bool Write(const QString &path, const QByteArray &data);

    // Commits a QSaveFile that has been written to. QSaveFile::commit() alone reports
    // success when the last buffered bytes fail to reach the disk (for example on a full
    // disk) and then replaces the old file by a truncated one, so the buffer is flushed
    // and checked first.
    static bool Commit(QSaveFile &file);

    // A save that is killed before it commits leaves its temporary file behind, named
    // after the file it was to replace: "<target name>.<six ASCII letters>" in the same
    // folder. True when fileName has that shape; *target gets the target's name.
    static bool IsTemporaryName(const QString &fileName, QString *target = nullptr);

    // Removes the temporary files of interrupted saves from folder (and its subfolders
    // when recursive): regular files with a temporary name whose target name matches one
    // of targetPatterns (wildcards, any letter case) and that were last modified before
    // `before`, so that a save another program is making right now keeps its file.
    // Six letters that read like a word as a person writes it ("backup", "BACKUP",
    // "Backup") are taken for a user's copy and kept. Nothing else is touched. Returns the paths removed.
    static QStringList RemoveStaleTemporaries(const QString &folder, const QStringList &targetPatterns,
                                              bool recursive, const QDateTime &before);
};
