#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>

// A scene archive opened for reading by the ZIP library, which reads an archive's
// directory a byte or two at a time and seeks between most reads. On a plain QFile every
// such seek is a system call and drops Qt's read buffer, so the time spent grows with
// the bytes of the directory times the reads, and a crafted directory (long extra fields
// of empty records, or ones that point past the end of the file) takes seconds for a few
// kilobytes. Here a seek only moves the position, and reads are served from one cached
// block of the file, so reading an archive's directory costs time in proportion to its
// size.
//
// Read-only: open() accepts QIODevice::ReadOnly only.
class CArchiveFile : public QIODevice
{
    Q_OBJECT
public:
    static constexpr qint64 BlockSize = 64 * 1024;

    explicit CArchiveFile(const QString &path, QObject *parent = nullptr);
    ~CArchiveFile() override;

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override;

    // How many blocks were read from the file since it was opened: a measure of the work,
    // whatever the seeks.
    int blockReads() const { return m_blockReads; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    bool loadBlockAt(qint64 position);

    QFile m_file;
    qint64 m_size = 0; // of the file when opened: reads past it never reach the disk
    QByteArray m_block;
    qint64 m_blockStart = -1; // file offset of m_block; -1 while nothing is cached
    int m_blockReads = 0;
};
