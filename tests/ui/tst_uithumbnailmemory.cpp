// The Studio on a real X server (Xvfb) with 40 scenes whose thumbnails are 4096 x 4096
// pictures, a size the thumbnail limits allow: every card shows its picture, decoded at
// the card's size. Decoded whole, each picture would take 64 MiB.

#include "UiHarness.h"
#include "engine/CScene.h"
#include "tools/fixtures/SceneFactory.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

#include <sys/resource.h>

namespace {

QByteArray posterJpeg()
{
    QImage image(4096, 4096, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4096, 4096);
    gradient.setColorAt(0, QColor(30, 60, 140));
    gradient.setColorAt(1, QColor(200, 120, 40));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return bytes;
}

} // namespace

class TestUiThumbnailMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void largeThumbnailsDecodedAtCardSize();
};

void TestUiThumbnailMemory::largeThumbnailsDecodedAtCardSize()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QFAIL("needs an X server: run under xvfb-run (scripts/test.sh does)");

    UiHarness harness(QStringLiteral("Velmor.Studio"));
    QVERIFY2(harness.makeInstallation(), qPrintable(harness.error()));
    const QString scenes = harness.root() + QStringLiteral("/app/scenes");
    QVERIFY(QDir(scenes).removeRecursively() && QDir().mkpath(scenes));
    const QByteArray poster = posterJpeg();
    for (int i = 0; i < 40; ++i) {
        SceneRecipe recipe;
        recipe.id = QStringLiteral("poster-%1").arg(i);
        recipe.name = QStringLiteral("Poster %1").arg(i);
        recipe.flags = CScene::FlagBackground;
        recipe.thumbnailSize = QSize();
        recipe.extraMembers.insert(QStringLiteral("thumbnail.jpg"), poster);
        QVERIFY(SceneFactory::write(scenes + QStringLiteral("/Poster %1.vxc").arg(i), recipe));
    }
    QVERIFY2(harness.makeDriverBundle(QStringLiteral("thumbs")), qPrintable(harness.error()));
    const UiHarness::Run run = harness.run(false, 90000, false);
    QVERIFY2(run.finished && run.report.contains("DONE failures=0"), qPrintable(run.err));

    int shown = 0;
    for (const QString &line : run.report) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^THUMBS (\\d+)$")).match(line);
        if (m.hasMatch())
            shown = m.captured(1).toInt();
    }
    QVERIFY2(shown >= 8, qPrintable(run.report.join('\n')));

    // The largest child this test waited for is the Studio (rcc is far smaller). It takes
    // about 200 MiB with small pictures; 40 pictures of 64 MiB, or even the 15 or so
    // cards in view, would take several times that.
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const qint64 peakMiB = usage.ru_maxrss / 1024;
    qInfo("%d pictures shown, peak resident size %lld MiB", shown, peakMiB);
    QVERIFY2(peakMiB < 500, qPrintable(QStringLiteral("%1 MiB for %2 pictures").arg(peakMiB).arg(shown)));
}

QTEST_MAIN(TestUiThumbnailMemory)
#include "tst_uithumbnailmemory.moc"
