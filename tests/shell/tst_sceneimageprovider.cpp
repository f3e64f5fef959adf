// The thumbnail provider against real scene archives written here with QuaZip.

#include "engine/CFileNameCodec.h"
#include "engine/CZipMember.h"
#include "shell/CSceneImageProvider.h"
#include "tools/fixtures/CraftedZip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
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

// A size no request can return. Tests place it in the out parameter first to tell whether the
// provider wrote to it.
const QSize Untouched(-7, -7);

// Encodes a solid-colour image at quality 90. The format is chosen freely and need not match a
// member's name, which the photo.png member relies on.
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
    // Finds the frame header that the encoder wrote; if none is found, an empty array is returned.
    const int sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return QByteArray();
    // marker(2) length(2) precision(1) height(2) width(2)
    bytes[sof + 5] = char(declared.height() >> 8);
    // Each dimension is stored big-endian, high byte first. For example, 5000 is 0x1388 and
    // becomes 0x13 then 0x88.
    bytes[sof + 6] = char(declared.height() & 0xFF);
    bytes[sof + 7] = char(declared.width() >> 8);
    bytes[sof + 8] = char(declared.width() & 0xFF);
    return bytes;
}

// Returns false at the first member that cannot be opened; otherwise it returns whether QuaZip
// reports no error after closing the archive.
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
    // Writes whole 1 MiB chunks, so the length is rounded up to a chunk; 128 MiB divides evenly.
    for (qint64 done = 0; done < bytes; done += chunk.size())
        file.write(chunk);
    file.close();
    zip.close();
    return zip.getZipError() == 0;
}

// A 16:9 or square picture of detail (noise), so that the JPEG is not trivially small.
QByteArray noiseJpeg(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // A fixed seed makes the noise, and so the encoded JPEG, identical on every run.
    quint32 seed = 7;
    for (int y = 0; y < size.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits of each new value become the pixel's colour under an opaque alpha.
            line[x] = 0xFF000000u | (seed >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 50);
    return bytes;
}

// The high-water mark of the resident size, which the kernel lets a process reset.
qint64 residentKiB(const char *field)
{
    // Reads one field of /proc/self/status. For example, "VmRSS:   12345 kB" gives 12345 for the
    // field "VmRSS:". Returns -1 when the file or the field is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

bool resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // This works only where /proc/self/clear_refs is writable, and a false return makes the caller
    // skip its memory check.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

qint64 peakResidentKiB()
{
    // On Linux, ru_maxrss is the process's peak resident size in KiB. It only rises, so a
    // difference counts only growth above the highest earlier peak.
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
    void decodesAtRequestedSize_data();
    void decodesAtRequestedSize();
    void neverDecodesFullSizeForSmallRequest();
    void encodedIdsReachTheFile_data();
    void encodedIdsReachTheFile();
    void emptyImageLeavesSizeUntouched_data();
    void emptyImageLeavesSizeUntouched();
    void undecodableMemberGivesNullImageOfSizeZero_data();
    void undecodableMemberGivesNullImageOfSizeZero();
    void refusesOversizedMemberWithBoundedMemory();
    void concurrentRequests();
    void memberCountBounded();

private:
    QImage request(const QString &id, QSize *size, const QSize &requested = QSize());

    QTemporaryDir m_dir;
    QString m_scene;  // thumbnail.jpg 512x512 red, thumb.png, hostile members
    QString m_other;  // thumbnail.jpg 320x200 blue
};

// Builds two archives once for all tests. The first holds a real thumbnail plus members made to
// fail in set ways; the second has a thumbnail of another size and colour, so a mix-up shows.
void TestSceneImageProvider::initTestCase()
{
    CFileNameCodec::install(); // as the programs do: file names that are not UTF-8 survive
    QVERIFY(m_dir.isValid());
    m_scene = m_dir.filePath("Forest.vxc");
    m_other = m_dir.filePath("Sea.vxc");
    QMap<QString, QByteArray> members;
    members.insert("scene.json", "{}");
    members.insert("thumbnail.jpg", encode(QSize(512, 512), Qt::red, "JPG"));
    members.insert("thumb.png", encode(QSize(64, 64), Qt::green, "PNG"));
    members.insert("photo.png", encode(QSize(48, 30), Qt::green, "JPG")); // name lies
    members.insert("empty.jpg", QByteArray());
    // The declared sizes exceed 4096 on a side, down to a single column over in wide.jpg, which
    // checks the size limit at its edge.
    members.insert("huge30000.jpg", jpegDeclaring(QSize(30000, 30000)));
    members.insert("huge5000.jpg", jpegDeclaring(QSize(5000, 5000)));
    members.insert("wide.jpg", jpegDeclaring(QSize(4097, 4096)));
    QVERIFY(writeArchive(m_scene, members));
    QVERIFY(writeArchive(m_other, {{"thumbnail.jpg", encode(QSize(320, 200), Qt::blue, "JPG")}}));
}

// A fresh provider per call, so no state carries from one request to the next; concurrentRequests
// shares one instead.
QImage TestSceneImageProvider::request(const QString &id, QSize *size, const QSize &requested)
{
    CSceneImageProvider provider;
    return provider.requestImage(id, size, requested);
}

void TestSceneImageProvider::servesMemberAtStoredSize()
{
    QSize size = Untouched;
    const QImage image = request(m_scene + "#thumbnail.jpg", &size);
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
    // Only the first '#' separates the file from the member.
    QCOMPARE(request(m_other + "#thumbnail.jpg#extra", &size).size(), QSize(320, 200));
}

void TestSceneImageProvider::decodesAtRequestedSize_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    // The smallest size covering the request with the aspect ratio kept, never enlarged.
    QTest::newRow("16:9 at 256x144") << QSize(4096, 2304) << QSize(256, 144) << QSize(256, 144);
    // Worked cases: the scale is the larger of 256/4096 and 144/4096, which is 1/16, so 4096x4096
    // becomes 256x256. For 1000x2000 it is 256/1000, giving 256x512.
    QTest::newRow("square covers a 16:9 box") << QSize(4096, 4096) << QSize(256, 144) << QSize(256, 256);
    QTest::newRow("tall covers a 16:9 box") << QSize(1000, 2000) << QSize(256, 144) << QSize(256, 512);
    QTest::newRow("64x64 of 512x512") << QSize(512, 512) << QSize(64, 64) << QSize(64, 64);
    // A zero side is left out of the choice. 128 is a quarter of 512, so 288 becomes 72.
    QTest::newRow("width only") << QSize(512, 288) << QSize(128, 0) << QSize(128, 72);
    QTest::newRow("height only") << QSize(512, 288) << QSize(0, 72) << QSize(128, 72);
    QTest::newRow("larger than stored") << QSize(320, 200) << QSize(1024, 1024) << QSize(320, 200);
    // Covering 640 of 320 would need a factor of 2, and images are never enlarged, so the stored
    // size is kept.
    QTest::newRow("one side larger") << QSize(320, 200) << QSize(640, 100) << QSize(320, 200);
    QTest::newRow("no size requested") << QSize(640, 360) << QSize() << QSize(640, 360);
    QTest::newRow("zero size requested") << QSize(640, 360) << QSize(0, 0) << QSize(640, 360);
}

// Each row rewrites one archive name, removing the old file first. The centre colour shows the
// image was really decoded, not only sized.
void TestSceneImageProvider::decodesAtRequestedSize()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    const QString path = m_dir.filePath("Sized.vxc");
    QFile::remove(path);
    QVERIFY(writeArchive(path, {{"thumbnail.jpg", encode(stored, Qt::red, "JPG")}}));
    QSize size = Untouched;
    const QImage image = request(path + "#thumbnail.jpg", &size, requested);
    QCOMPARE(image.size(), expected);
    QCOMPARE(size, expected);
    const QColor centre = image.pixelColor(expected.width() / 2, expected.height() / 2);
    QVERIFY2(centre.red() > 200 && centre.green() < 60, qPrintable(centre.name()));
}

void TestSceneImageProvider::neverDecodesFullSizeForSmallRequest()
{
    // 4096 x 4096 decoded whole takes 64 MiB; at 256 x 144 the decoder scales while it
    // reads and never holds more than an eighth of each side.
    const QString path = m_dir.filePath("Poster.vxc");
    QVERIFY(writeArchive(path, {{"thumbnail.jpg", noiseJpeg(QSize(4096, 4096))}}));
    // Without a reset, the high-water mark would still hold peaks from earlier tests, so the
    // memory check is skipped instead.
    if (!resetPeakResident())
        QSKIP("the peak resident size cannot be reset here");
    const qint64 before = residentKiB("VmRSS:");
    QSize size = Untouched;
    const QImage image = request(path + "#thumbnail.jpg", &size, QSize(256, 144));
    // Growth is the new peak against the resident size just before the call; 32 MiB is half of a
    // full-size decode.
    const qint64 grownMiB = (residentKiB("VmHWM:") - before) / 1024;
    QCOMPARE(image.size(), QSize(256, 256));
    QVERIFY2(grownMiB < 32, qPrintable(QString("peak grew by %1 MiB").arg(grownMiB)));
}

void TestSceneImageProvider::encodedIdsReachTheFile_data()
{
    // Each row pairs a folder name as stored on disk with its percent-encoded form in an id. Here
    // %25 stands for a literal percent, and %3F, %3B and %23 stand for ?, ; and #.
    QTest::addColumn<QByteArray>("folder");  // as stored on disk
    QTest::addColumn<QString>("encoded");    // the folder part of the id, as QML sends it
    QTest::newRow("percent, ?, ;, space, accent")
        << QByteArray("100% a?b;c \xC3\xA9") << QStringLiteral("100%25 a%3Fb%3Bc %C3%A9");
    QTest::newRow("hex after percent") << QByteArray("Mix %41") << QStringLiteral("Mix %2541");
    QTest::newRow("hash") << QByteArray("Night #2") << QStringLiteral("Night%20%232");
    QTest::newRow("byte that is not UTF-8") << QByteArray("caf\xE9") << QStringLiteral("caf%E9");
    QTest::newRow("plain") << QByteArray("plain") << QStringLiteral("plain");
    // A percent not followed by two hex digits is not an escape and is kept as it is.
    QTest::newRow("lone percent left as it is") << QByteArray("50% off") << QStringLiteral("50% off");
}

void TestSceneImageProvider::encodedIdsReachTheFile()
{
    QFETCH(QByteArray, folder);
    QFETCH(QString, encoded);
    // decodeName maps the raw bytes to a QString through the codec installed in initTestCase, so
    // the folder created on disk has exactly those bytes.
    const QString name = QFile::decodeName(folder);
    QVERIFY(QDir(m_dir.path()).mkpath(name));
    QVERIFY(QFile::copy(m_other, m_dir.filePath(name + "/Sea.vxc")));
    QSize size = Untouched;
    // The member part is encoded too: %2E decodes to a dot, so the request names thumbnail.jpg.
    const QImage image = request(m_dir.path() + "/" + encoded + "/Sea.vxc#thumbnail%2Ejpg", &size);
    QCOMPARE(image.size(), QSize(320, 200));
}

// Every row must give a null image and leave the size unchanged. Member names match
// case-sensitively, and a file that is not a ZIP archive is refused rather than decoded.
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
    // Copied so an archive really exists under that name; the failure comes only from cutting the
    // id at its first '#'.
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

// Here the member is found and read but does not decode as JPEG, even when it is a valid PNG.
// Unlike the refusals above, this sets the size to 0x0.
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
    // The archive must stay small on disk, so that only reading the member, not the file, could
    // raise the peak.
    QVERIFY(QFileInfo(bomb).size() < 4 * 1024 * 1024);

    const qint64 before = peakResidentKiB();
    QSize size = Untouched;
    const QImage image = request(bomb + "#thumbnail.jpg", &size);
    const qint64 grownMiB = (peakResidentKiB() - before) / 1024;

    QVERIFY(image.isNull());
    QCOMPARE(size, Untouched);
    // 64 MiB is half of the member, so a read capped at 16 MiB stays well below it. The size stays
    // untouched because the member is refused before decoding.
    QVERIFY2(grownMiB < 64, qPrintable(QString("peak grew by %1 MiB").arg(grownMiB)));
}

void TestSceneImageProvider::concurrentRequests()
{
    // The provider is shared by the QML engine's loader thread and the GUI thread.
    CSceneImageProvider provider;
    std::atomic<int> wrong {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Each of eight threads makes twelve requests, alternating archives by the parity of i +
        // t, so both archives are requested at once. Mismatches are counted in an atomic and
        // checked after every thread has joined.
        threads.emplace_back([&, t]() {
            for (int i = 0; i < 12; ++i) {
                const bool first = (i + t) % 2 == 0;
                QSize size;
                const QImage image = provider.requestImage((first ? m_scene : m_other) + "#thumbnail.jpg",
                                                           &size, QSize());
                const QSize expected = first ? QSize(512, 512) : QSize(320, 200);
                // A null image gives an invalid colour, whose channels read as zero, so it always
                // counts as wrong.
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

void TestSceneImageProvider::memberCountBounded()
{
    // At the cap the thumbnail is found even as the last member; with one member more
    // the archive is not read at all.
    for (const qint64 count : {CZipMember::MaxMembers, CZipMember::MaxMembers + 1}) {
        CraftedZip zip;
        for (qint64 i = 1; i < count; ++i)
            zip.add("m" + QByteArray::number(i), "x");
        zip.add("thumbnail.jpg", encode(QSize(32, 18), Qt::red, "JPG"));
        const QString path = m_dir.filePath(QStringLiteral("Crowded%1.vxc").arg(count));
        QVERIFY(zip.write(path));
        QSize size = Untouched;
        const QImage image = request(path + "#thumbnail.jpg", &size);
        // One member over the cap, the archive is refused: the image is null and the out size is
        // left untouched.
        QCOMPARE(image.size(), count <= CZipMember::MaxMembers ? QSize(32, 18) : QSize(0, 0));
        QCOMPARE(size, count <= CZipMember::MaxMembers ? QSize(32, 18) : Untouched);
    }
}

QTEST_GUILESS_MAIN(TestSceneImageProvider)
#include "tst_sceneimageprovider.moc"
