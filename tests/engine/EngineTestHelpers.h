#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <csignal>
#include <sys/resource.h>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

// Permission bits cannot make a write fail when the tests run as root (as they may in a
// container). A file size limit can, whoever runs them: while this object lives, no file
// of the process may grow beyond the given size.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails instead of killing us
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    sighandler_t m_oldHandler = SIG_DFL;
};

// Every member of a ZIP archive, in archive order, with its decompressed content.
inline QList<QPair<QString, QByteArray>> zipMembers(const QString &path)
{
    QList<QPair<QString, QByteArray>> members;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return members;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile member(&zip);
        member.open(QIODevice::ReadOnly);
        members.append({zip.getCurrentFileName(), member.readAll()});
    }
    return members;
}

inline QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Bytes that do not compress: content a save must carry over unchanged.
inline QByteArray noiseBytes(int size, quint32 seed = 12345)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        data[i] = char(seed >> 24);
    }
    return data;
}
