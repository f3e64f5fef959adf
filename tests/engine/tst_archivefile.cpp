// Reading scene archives through CArchiveFile: the same bytes as the file at any
// position, and a crafted directory that makes the ZIP library seek after every few
// bytes reads each block of the file about once.

#include "engine/CArchiveFile.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <quazip.h>

namespace {

QByteArray le16(quint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// A stored archive of `members` one-byte members whose directory entries each carry an
// extra field of `extraBytes` made of empty four-byte records: the ZIP library reads every
// record and seeks past its (empty) data.
QByteArray archiveWithLongExtraFields(int members, int extraBytes, bool pastTheEnd = false)
{
    QByteArray local, central;
    const QByteArray extra = QByteArray("\x99\x99\0\0", 4).repeated(extraBytes / 4);
    for (int i = 0; i < members; ++i) {
        const QByteArray name = "m" + QByteArray::number(i);
        const quint32 crc = 0x0c4ec42e; // crc32("x")
        const quint32 offset = quint32(local.size());
        local += le32(0x04034b50) + le16(20) + le16(0) + le16(0) + le16(0) + le16(0) + le32(crc) + le32(1)
               + le32(1) + le16(quint16(name.size())) + le16(0) + name + "x";
        central += le32(0x02014b50) + le16(20) + le16(20) + le16(0) + le16(0) + le16(0) + le16(0) + le32(crc)
                 + le32(1) + le32(1) + le16(quint16(name.size())) + le16(quint16(extra.size())) + le16(0)
                 + le16(0) + le16(0) + le32(0) + le32(offset) + name + (pastTheEnd ? QByteArray() : extra);
    }
    return local + central + le32(0x06054b50) + le16(0) + le16(0) + le16(quint16(members))
         + le16(quint16(members)) + le32(quint32(central.size())) + le32(quint32(local.size())) + le16(0);
}

QString writeTemp(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

} // namespace

class TestArchiveFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheFileBytesAnywhere_data();
    void readsTheFileBytesAnywhere();
    void opensForReadingOnly();
    void longDirectoryIsReadInOnePass_data();
    void longDirectoryIsReadInOnePass();
};

void TestArchiveFile::readsTheFileBytesAnywhere_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("length");
    const qint64 block = CArchiveFile::BlockSize;
    QTest::newRow("start") << qint64(0) << qint64(10);
    QTest::newRow("across a block boundary") << block - 3 << qint64(7);
    QTest::newRow("several blocks at once") << qint64(5) << 3 * block;
    QTest::newRow("last bytes, asked for more") << 4 * block - 2 << qint64(100);
    QTest::newRow("past the end") << 5 * block << qint64(10);
}

void TestArchiveFile::readsTheFileBytesAnywhere()
{
    QFETCH(qint64, position);
    QFETCH(qint64, length);
    QTemporaryDir dir;
    QByteArray content(int(4 * CArchiveFile::BlockSize), Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 + i / 251);
    const QString path = writeTemp(dir, "data.bin", content);
    QVERIFY(!path.isEmpty());

    CArchiveFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), qint64(content.size()));
    QVERIFY(file.read(3) == content.left(3)); // something cached elsewhere first
    QVERIFY(file.seek(position));
    QCOMPARE(file.read(length), content.mid(int(qMin(position, qint64(content.size()))), int(length)));
}

void TestArchiveFile::opensForReadingOnly()
{
    QTemporaryDir dir;
    const QString path = writeTemp(dir, "a.bin", "abc");
    CArchiveFile file(path);
    QVERIFY(!file.open(QIODevice::ReadWrite));
    QVERIFY(!file.open(QIODevice::WriteOnly));
    CArchiveFile missing(dir.filePath("missing.bin"));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
}

// Read through a plain file, this directory costs a system call per record: 64 thousand
// for each member here, seconds for a few megabytes.
void TestArchiveFile::longDirectoryIsReadInOnePass_data()
{
    QTest::addColumn<int>("members");
    QTest::addColumn<bool>("pastTheEnd");
    QTest::newRow("long extra fields") << 8 << false;
    // The extra fields are only declared: the records are read from past the file's end.
    QTest::newRow("extra fields past the end") << 1 << true;
}

void TestArchiveFile::longDirectoryIsReadInOnePass()
{
    QFETCH(int, members);
    QFETCH(bool, pastTheEnd);
    QTemporaryDir dir;
    const QByteArray archive = archiveWithLongExtraFields(members, 65532, pastTheEnd);
    const QString path = writeTemp(dir, "crafted.vxc", archive);
    QVERIFY(!path.isEmpty());

    CArchiveFile file(path);
    QuaZip zip(&file);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    int walked = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
        ++walked;
    QVERIFY(walked == members || pastTheEnd); // a directory that runs past the end may be refused
    QVERIFY(!zip.setCurrentFile("absent"));
    const int blocks = int(archive.size() / CArchiveFile::BlockSize) + 1;
    // A few passes over the directory (opening, the walk, the search) read each block a
    // few times; one read per record would be 16 thousand per member.
    QVERIFY2(file.blockReads() <= 6 * blocks,
             qPrintable(QString("%1 block reads for %2 blocks").arg(file.blockReads()).arg(blocks)));
    zip.close();
}

QTEST_GUILESS_MAIN(TestArchiveFile)
#include "tst_archivefile.moc"
