#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>

class QIODevice;

// An archive file opened for reading with as little work as the file allows: one open and
// one fstat (the check that it is a regular file needs no stat of its own), and a small
// file read whole in one go, so that looking for the central directory at its end and then
// for the member does not read the same bytes again and again through small buffers.
// A larger file is read unbuffered, each read asking the system for just what is needed.
//
// A path that is not a regular file (a folder, a device, a pipe) gives no device, and
// opening it never blocks.
class CZipSource
{
public:
    explicit CZipSource(const QString &path);
    CZipSource(const CZipSource &) = delete;
    CZipSource &operator=(const CZipSource &) = delete;

    // Open for reading, positioned at the start; null when the file cannot be read.
    QIODevice *device() { return m_device; }

private:
    QFile m_file;
    QByteArray m_data;
    QBuffer m_buffer;
    QIODevice *m_device = nullptr;
};
