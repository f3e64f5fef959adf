#include "engine/CArchiveFile.h"

#include <cstring>

CArchiveFile::CArchiveFile(const QString &path, QObject *parent)
    : QIODevice(parent)
    , m_file(path)
{
}

CArchiveFile::~CArchiveFile() = default;

bool CArchiveFile::open(OpenMode mode)
{
    if ((mode & ~QIODevice::Unbuffered) != QIODevice::ReadOnly || !m_file.open(QIODevice::ReadOnly))
        return false;
    m_size = m_file.size();
    m_blockStart = -1;
    m_blockReads = 0;
    // The cache takes the place of Qt's own buffer, which every seek would drop.
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void CArchiveFile::close()
{
    QIODevice::close();
    m_file.close();
    m_block.clear();
    m_blockStart = -1;
}

qint64 CArchiveFile::size() const
{
    return m_size;
}

// Blocks start at multiples of BlockSize, so that reading backwards (the ZIP library
// looks for the directory's end from the end of the file) finds them cached too.
bool CArchiveFile::loadBlockAt(qint64 position)
{
    m_blockStart = -1;
    const qint64 start = position - position % BlockSize;
    if (position >= m_size || !m_file.seek(start))
        return false;
    m_block = m_file.read(BlockSize);
    ++m_blockReads;
    if (m_block.size() <= position - start)
        return false;
    m_blockStart = start;
    return true;
}

qint64 CArchiveFile::readData(char *data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 position = pos() + done;
        const bool cached = m_blockStart >= 0 && position >= m_blockStart
                         && position < m_blockStart + m_block.size();
        if (!cached && !loadBlockAt(position))
            break; // end of the file (or a read error, reported as the end)
        const qint64 offset = position - m_blockStart;
        const qint64 n = qMin(maxSize - done, qint64(m_block.size()) - offset);
        std::memcpy(data + done, m_block.constData() + offset, size_t(n));
        done += n;
    }
    if (done == 0 && m_file.error() != QFileDevice::NoError)
        return -1;
    return done;
}

qint64 CArchiveFile::writeData(const char *, qint64)
{
    return -1;
}
