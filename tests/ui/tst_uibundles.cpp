// The shipped QML bundles load in the real programs without a single QML warning, on
// the demo installation and on an installation with nothing in it (no scenes, no
// playlists, so no active playlist or scene).

#include "UiHarness.h"

#include <QtTest>

class TestUiBundles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsWithoutQmlWarnings_data();
    void loadsWithoutQmlWarnings();
};

void TestUiBundles::loadsWithoutQmlWarnings_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("demo");
    QTest::newRow("Studio, demo installation") << "Velmor.Studio" << true;
    QTest::newRow("Studio, empty installation") << "Velmor.Studio" << false;
    QTest::newRow("Config, demo installation") << "Velmor.Config" << true;
    QTest::newRow("Config, empty installation") << "Velmor.Config" << false;
}

void TestUiBundles::loadsWithoutQmlWarnings()
{
    QFETCH(QString, program);
    QFETCH(bool, demo);
    UiHarness harness(program);
    QVERIFY2(!demo || harness.makeInstallation(), qPrintable(harness.error()));

    // The program keeps running with its window up; give it time to lay out and to load
    // the thumbnails (warnings from bindings and images come then), then stop it.
    const UiHarness::Run run = harness.run(true, 6000);
    QVERIFY2(run.started, qPrintable(run.err));
    QVERIFY2(!run.finished, qPrintable("ended by itself: " + run.err));
    const QStringList warnings = UiHarness::qmlWarnings(run.err);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

QTEST_GUILESS_MAIN(TestUiBundles)
#include "tst_uibundles.moc"
