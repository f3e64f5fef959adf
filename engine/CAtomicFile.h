#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Whole-file replacement for every file the engine writes: the new content goes to a
// temporary file that replaces the old one only when all of it reached the disk.
class CAtomicFile
{
public:
    // Writes data to path; false (old file untouched) when any part of it could not be
    // written, with the system's reason in *error when error is given.
    static bool Write(const QString &path, const QByteArray &data, QString *error = nullptr);

    // Writes all of data to file, which was opened unbuffered; false when the system
    // refused a part of it (the file's error then says why).
    static bool WriteAll(QSaveFile &file, const char *data, qint64 size);

    // Commits a QSaveFile that has been written to. QSaveFile::commit() alone reports
    // success when the last buffered bytes fail to reach the disk (for example on a full
    // disk) and then replaces the old file by a truncated one, so the buffer is flushed
    // and checked first.
    static bool Commit(QSaveFile &file, QString *error = nullptr);

    // Stores the file's error text in *error (when given) and drops the unfinished file.
    static bool Cancel(QSaveFile &file, QString *error);
    // Why the file failed, in the system's words ("Permission denied", "File too large").
    static QString Reason(const QSaveFile &file);
};
