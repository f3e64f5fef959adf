// The thumbnail provider against real scene archives written here with QuaZip.

#include "shell/CSceneImageProvider.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <sys/resource.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QSize Untouched(-7, -7);

QByteArray encode(const QSize &size, const QColor &color, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

// A real JPEG whose frame header claims another size: what a hostile scene file can
// hold. Only the header is changed; the decoder would have to allocate the claimed size.
QByteArray jpegDeclaring(const QSize &declared)
{
    QByteArray bytes = encode(QSize(16, 16), Qt::red, "JPG");
    const int sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return QByteArray();
    // marker(2) length(2) precision(1) height(2) width(2)
    bytes[sof + 5] = char(declared.height() >> 8);
    bytes[sof + 6] = char(declared.height() & 0xFF);
    bytes[sof + 7] = char(declared.width() >> 8);
    bytes[sof + 8] = char(declared.width() & 0xFF);
    return bytes;
}

bool writeArchive(const QString &path, const QMap<QString, QByteArray> &members)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(it.key())))
            return false;
        file.write(it.value());
        file.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

// A member of `bytes` zero bytes, streamed so that writing it needs little memory.
bool writeHugeMember(const QString &path, const QString &name, qint64 bytes)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    const QByteArray chunk(1024 * 1024, '\0');
    for (qint64 done = 0; done < bytes; done += chunk.size())
        file.write(chunk);
    file.close();
    zip.close();
    return zip.getZipError() == 0;
}

qint64 peakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class TestSceneImageProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void servesMemberAtStoredSize();
    void emptyImageLeavesSizeUntouched_data();
    void emptyImageLeavesSizeUntouched();
    void undecodableMemberGivesNullImageOfSizeZero_data();
    void undecodableMemberGivesNullImageOfSizeZero();
    void refusesOversizedMemberWithBoundedMemory();
    void concurrentRequests();

private:
    QImage request(const QString &id, QSize *size, const QSize &requested = QSize());

    QTemporaryDir m_dir;
    QString m_scene;  // thumbnail.jpg 512x512 red, thumb.png, hostile members
    QString m_other;  // thumbnail.jpg 320x200 blue
};

void TestSceneImageProvider::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_scene = m_dir.filePath("Forest.vxc");
    m_other = m_dir.filePath("Sea.vxc");
    QMap<QString, QByteArray> members;
    members.insert("scene.json", "{}");
    members.insert("thumbnail.jpg", encode(QSize(512, 512), Qt::red, "JPG"));
    members.insert("thumb.png", encode(QSize(64, 64), Qt::green, "PNG"));
    members.insert("photo.png", encode(QSize(48, 30), Qt::green, "JPG")); // name lies
    members.insert("empty.jpg", QByteArray());
    members.insert("huge30000.jpg", jpegDeclaring(QSize(30000, 30000)));
    members.insert("huge5000.jpg", jpegDeclaring(QSize(5000, 5000)));
    members.insert("wide.jpg", jpegDeclaring(QSize(4097, 4096)));
    QVERIFY(writeArchive(m_scene, members));
    QVERIFY(writeArchive(m_other, {{"thumbnail.jpg", encode(QSize(320, 200), Qt::blue, "JPG")}}));
}

QImage TestSceneImageProvider::request(const QString &id, QSize *size, const QSize &requested)
{
    CSceneImageProvider provider;
    return provider.requestImage(id, size, requested);
}

void TestSceneImageProvider::servesMemberAtStoredSize()
{
    QSize size = Untouched;
    const QImage image = request(m_scene + "#thumbnail.jpg", &size, QSize(64, 64));
    QCOMPARE(image.size(), QSize(512, 512));
    QCOMPARE(size, QSize(512, 512));
    const QColor centre = image.pixelColor(256, 256);
    QVERIFY2(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60, qPrintable(centre.name()));

    // Decoded as JPEG whatever the member's name says.
    size = Untouched;
    QCOMPARE(request(m_scene + "#photo.png", &size).size(), QSize(48, 30));
    QCOMPARE(size, QSize(48, 30));

    // Parts after a second "#" are ignored.
    size = Untouched;
    QCOMPARE(request(m_other + "#thumbnail.jpg#extra", &size).size(), QSize(320, 200));
}

void TestSceneImageProvider::emptyImageLeavesSizeUntouched_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("no member part") << m_scene;
    QTest::newRow("empty member name") << m_scene + "#";
    QTest::newRow("missing member") << m_scene + "#preview.jpg";
    QTest::newRow("member name differs in case") << m_scene + "#THUMBNAIL.JPG";
    QTest::newRow("missing file") << m_dir.filePath("Nowhere.vxc") + "#thumbnail.jpg";
    QTest::newRow("empty id") << QString();

    const QString notZip = m_dir.filePath("NotZip.vxc");
    QFile file(notZip);
    if (file.open(QIODevice::WriteOnly))
        file.write(encode(QSize(32, 32), Qt::red, "JPG"));
    QTest::newRow("not a ZIP archive") << notZip + "#thumbnail.jpg";

    // A scene path that itself holds "#" is cut there, so it cannot be served.
    const QString hashed = m_dir.filePath("Night#2.vxc");
    QFile::copy(m_scene, hashed);
    QTest::newRow("path containing #") << hashed + "#thumbnail.jpg";

    // Headers claiming more than 4096 x 4096 pixels are refused before decoding.
    QTest::newRow("declares 30000x30000") << m_scene + "#huge30000.jpg";
    QTest::newRow("declares 5000x5000") << m_scene + "#huge5000.jpg";
    QTest::newRow("declares one column too many") << m_scene + "#wide.jpg";
}

void TestSceneImageProvider::emptyImageLeavesSizeUntouched()
{
    QFETCH(QString, id);
    QSize size = Untouched;
    const QImage image = request(id, &size);
    QVERIFY(image.isNull());
    QCOMPARE(size, Untouched);
}

void TestSceneImageProvider::undecodableMemberGivesNullImageOfSizeZero_data()
{
    QTest::addColumn<QString>("member");
    QTest::newRow("PNG member") << "thumb.png";
    QTest::newRow("JSON member") << "scene.json";
    QTest::newRow("empty member") << "empty.jpg";
}

void TestSceneImageProvider::undecodableMemberGivesNullImageOfSizeZero()
{
    QFETCH(QString, member);
    QSize size = Untouched;
    const QImage image = request(m_scene + "#" + member, &size);
    QVERIFY(image.isNull());
    QCOMPARE(size, QSize(0, 0));
}

void TestSceneImageProvider::refusesOversizedMemberWithBoundedMemory()
{
    // 128 MiB that deflate squeezes into a small file: reading it all would show in
    // the peak resident size; the cap stops the read at 16 MiB.
    const QString bomb = m_dir.filePath("Bomb.vxc");
    QVERIFY(writeHugeMember(bomb, "thumbnail.jpg", 128LL * 1024 * 1024));
    QVERIFY(QFileInfo(bomb).size() < 4 * 1024 * 1024);

    const qint64 before = peakResidentKiB();
    QSize size = Untouched;
    const QImage image = request(bomb + "#thumbnail.jpg", &size);
    const qint64 grownMiB = (peakResidentKiB() - before) / 1024;

    QVERIFY(image.isNull());
    QCOMPARE(size, Untouched);
    QVERIFY2(grownMiB < 64, qPrintable(QString("peak grew by %1 MiB").arg(grownMiB)));
}

void TestSceneImageProvider::concurrentRequests()
{
    // The provider is shared by the QML engine's loader thread and the GUI thread.
    CSceneImageProvider provider;
    std::atomic<int> wrong {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t]() {
            for (int i = 0; i < 12; ++i) {
                const bool first = (i + t) % 2 == 0;
                QSize size;
                const QImage image = provider.requestImage((first ? m_scene : m_other) + "#thumbnail.jpg",
                                                           &size, QSize());
                const QSize expected = first ? QSize(512, 512) : QSize(320, 200);
                const QColor pixel = image.isNull() ? QColor() : image.pixelColor(10, 10);
                const bool colourRight = first ? pixel.red() > 200 : pixel.blue() > 200;
                if (image.size() != expected || size != expected || !colourRight)
                    ++wrong;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

QTEST_GUILESS_MAIN(TestSceneImageProvider)
#include "tst_sceneimageprovider.moc"
