// Both programs on a real X server (Xvfb), on a copy of the demo installation: the
// window picture shows a populated user interface with the scenes' thumbnails, not an
// empty or one-coloured window. The pictures are kept in the build folder for people
// to look at (ui-Velmor.Studio.png, ui-Velmor.Config.png).

#include "UiHarness.h"
#include "../support/PictureFigures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

class TestUiScreenshots : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void populatedWindow_data();
    void populatedWindow();
};

void TestUiScreenshots::populatedWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("Studio") << "Velmor.Studio";
    QTest::newRow("Config") << "Velmor.Config";
}

void TestUiScreenshots::populatedWindow()
{
    QFETCH(QString, program);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QFAIL("needs an X server: run under xvfb-run (scripts/test.sh does)");

    UiHarness harness(program);
    const QString shot = harness.root() + "/shot.png";
    QVERIFY2(harness.makeInstallation() && harness.makeDriverBundle("shot", shot), qPrintable(harness.error()));
    const UiHarness::Run run = harness.run(false, 90000, false);
    QVERIFY2(run.finished && run.report.contains("DONE failures=0"), qPrintable(run.err));

    const QImage image(shot);
    QVERIFY2(!image.isNull(), qPrintable(shot));
    QFile::remove(QStringLiteral(VELMOR_TEST_BIN_DIR "/../ui-") + program + ".png");
    QFile::copy(shot, QStringLiteral(VELMOR_TEST_BIN_DIR "/../ui-") + program + ".png");
    QVERIFY2(image.width() >= 1100 && image.height() >= 620, qPrintable(QString("%1x%2").arg(image.width()).arg(image.height())));

    // The scene grid (Studio) or list (Config), as the driver found it in the window.
    QRect area;
    for (const QString &line : run.report) {
        const QRegularExpressionMatch m = QRegularExpression("^RECT (\\d+) (\\d+) (\\d+) (\\d+)$").match(line);
        if (m.hasMatch())
            area = QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    }
    QVERIFY2(area.width() > 300 && area.height() > 200, qPrintable(run.report.join('\n')));
    area &= image.rect();

    const PictureFigures window = PictureFigures::measure(image, image.rect());
    const PictureFigures scenes = PictureFigures::measure(image, area);
    const QString figures = QString("window: %1 colours, %2 busy; scenes: %3 colours, %4 coloured")
                                .arg(window.distinctColours).arg(window.busy).arg(scenes.distinctColours).arg(scenes.colourful);
    qInfo("%s", qPrintable(figures));
    // Text, panels and controls everywhere; thumbnails (coloured gradients with labels)
    // fill a good part of the scene area.
    QVERIFY2(window.distinctColours > 300 && window.busy > 0.2, qPrintable(figures));
    QVERIFY2(scenes.distinctColours > 300 && scenes.colourful > 0.08, qPrintable(figures));
}

QTEST_GUILESS_MAIN(TestUiScreenshots)
#include "tst_uiscreenshots.moc"
