#include "engine/CZipSource.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Scene files are a few kilobytes; reading up to this much whole costs less than seeking.
constexpr qint64 kReadWholeUpTo = 256 * 1024;

// Reads exactly size bytes from fd; false on an error or a file that shrank meanwhile.
bool readAll(int fd, char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= got;
    }
    return true;
}

} // namespace

CZipSource::CZipSource(const QString &path)
{
    // O_NONBLOCK: opening a pipe or a device must not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    if (info.st_size <= kReadWholeUpTo) {
        m_data.resize(int(info.st_size));
        const bool read = readAll(fd, m_data.data(), info.st_size);
        ::close(fd);
        if (!read)
            return;
        m_buffer.setBuffer(&m_data);
        if (m_buffer.open(QIODevice::ReadOnly))
            m_device = &m_buffer;
        return;
    }
    if (m_file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        m_device = &m_file;
    else
        ::close(fd);
}
