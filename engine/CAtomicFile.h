#pragma once

#include <QByteArray>
#include <QString>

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
};
