// The main flows of both programs, driven through the real user interface with real
// mouse and key events by a test-only QML driver (tests/ui/driver) inside the real
// window, on a copy of the demo installation. Each program runs once; each check the
// driver makes is one row here.

#include "UiHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtTest>

namespace {

// One program's run, or the preparation error that kept it from running, in which case run keeps
// its defaults and an empty report.
struct Outcome
{
    UiHarness::Run run;
    QString error;
};

// Files for the file choosers: some of the kinds they look for (in any letter case), some
// of other kinds, a folder whose name needs escaping in a URL and one that Qt's folder
// listing cannot show ("#").
bool writeMedia(const QString &folder)
{
    // Each file holds four bytes, so the choosers can go by name and suffix only; the names with a
    // slash make subfolders.
    const QStringList files = {"song.wav", "beat.MP3", "notes.txt", "clip.avi", "Mix 100%/deep.ogg", "Mix 100%/cover.jpg",
                               "Take #2/take.wav"};
    for (const QString &name : files) {
        const QString path = folder + "/" + name;
        QFile file(path);
        // Stops at the first failure; files written before it stay.
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) || file.write("data") != 4)
            return false;
    }
    return true;
}

} // namespace

// Runs each program only once, in initTestCase; the data-driven slots only read the stored
// outcomes, so every check row is a lookup into one saved report.
class TestUiFlows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void driverRanToTheEnd_data();
    void driverRanToTheEnd();
    void check_data();
    void check();

private:
    // Keyed by program name and filled once before any row runs.
    QHash<QString, Outcome> m_outcomes;
};

void TestUiFlows::initTestCase()
{
    // The two programs run one after the other, each allowed up to 120 seconds; each harness, and
    // with it its temporary folder, is gone by the next iteration, while its outcome is kept in
    // m_outcomes.
    for (const QString program : {QStringLiteral("Velmor.Studio"), QStringLiteral("Velmor.Config")}) {
        UiHarness harness(program);
        Outcome outcome;
        if (!harness.makeInstallation() || !writeMedia(harness.mediaFolder()) || !harness.makeDriverBundle("flows"))
            outcome.error = harness.error();
        else
            outcome.run = harness.run(false, 120000);
        // The whole output, for reading when a check fails (Qt Test shortens messages).
        QFile log(QStringLiteral(VELMOR_TEST_BIN_DIR "/../ui-flows-") + program + ".log");
        // Also written when preparation failed, then empty; the name carries the program, as in
        // ui-flows-Velmor.Config.log.
        if (log.open(QIODevice::WriteOnly))
            log.write(outcome.run.err.toLocal8Bit());
        m_outcomes.insert(program, outcome);
    }
}

void TestUiFlows::driverRanToTheEnd_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("Studio") << "Velmor.Studio";
    QTest::newRow("Config") << "Velmor.Config";
}

// A run passes only if it ended by itself with code 0, the driver reported "DONE failures=0" and
// no line of output was a QML warning.
void TestUiFlows::driverRanToTheEnd()
{
    QFETCH(QString, program);
    const Outcome &outcome = m_outcomes[program];
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    QVERIFY2(outcome.run.finished && outcome.run.exitCode == 0, qPrintable(outcome.run.err));
    QVERIFY2(outcome.run.report.contains("DONE failures=0"), qPrintable(outcome.run.err));
    const QStringList warnings = UiHarness::qmlWarnings(outcome.run.err);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

void TestUiFlows::check_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("check");
    // Each string must equal the driver's check text exactly, since check() looks for "PASS "
    // followed by it.
    const QStringList studio = {
        "catalogue shown", "thumbnails shown",
        "search narrows the grid", "clearing the search restores the grid",
        "ticking a tag narrows the grid", "unticking restores the grid",
        "every tag is listed again", "a tag search that finds nothing says so",
        "click picks a scene", "arrow key picks the next scene", "details show the active scene",
        "a search keeps the current scene current", "a search keeps the cards of the scenes that stay",
        "clearing the search keeps the current scene current",
        "licence icon shown", "adding a tag in the details", "removing a tag in the details",
        "adding a playlist makes it active", "renaming onto another playlist's name is refused", "renaming in place",
        "typing a recording width", "ticking random order",
        "the chooser lists folders and audio files only", "a folder with # in its name is refused", "double click opens a folder", "up returns to the parent folder",
        "choosing a file sets the music file", "the chooser opens at the chosen file", "cancel keeps the music file",
        "a missing folder is reported and the listing stays", "the problem goes once a path is found", "a typed file path is chosen",
        "the video chooser offers the default name", "the video chooser lists videos only", "an existing file is said to be replaced", "a new name replaces nothing",
        "saving as adds the suffix", "typing a music path still works",
        "inserting shows rows", "row holds the inserted scene", "second row starts after the first",
        "editing a duration moves later start times", "deleting a row",
        "dropping a scene on a row sets it there", "dropping a scene below the rows adds it at the end",
        "deleting asks first", "confirming deletes the playlist",
        "a scene selection shows as marks", "emptying a scene selection asks first", "confirming empties the scene selection",
    };
    const QStringList config = {
        "catalogue shown", "thumbnails shown", "every setting has a control", "licence icon shown",
        "a switch changes its setting", "clicking a slider changes its setting",
        "arrow key moves the setting by a step", "a percent slider writes percent",
        "a fixed render size is 1920 by 1080 pixels", "a relative render size is the whole window", "typing into a spin box",
        "clicking a playlist opens it", "select none empties the playlist", "ticking scenes counts them",
        "the Selected filter shows the ticked scenes", "unticking the filter shows all",
        "a search keeps the current scene current", "a search keeps the rows of the scenes that stay",
        "clearing the search keeps the current scene current",
        "search narrows the list", "select all reaches the shown scenes only", "clearing the search shows all",
        "adding a playlist makes the player run it", "renaming onto another playlist's name is refused",
        "renaming in place keeps the player on the playlist",
    };
    for (const QString &c : studio)
        QTest::newRow(qPrintable("Studio: " + c)) << "Velmor.Studio" << c;
    for (const QString &c : config)
        QTest::newRow(qPrintable("Config: " + c)) << "Velmor.Config" << c;
}

void TestUiFlows::check()
{
    QFETCH(QString, program);
    QFETCH(QString, check);
    const QStringList &report = m_outcomes[program].run.report;
    // A FAIL line is looked for first, so a check fails even if a PASS line for it also appears.
    for (const QString &line : report)
        QVERIFY2(!line.startsWith("FAIL " + check + ":"), qPrintable(line));
    // A check that the driver never reached has neither line and fails here; "deleting a row"
    // passes only on the exact line "PASS deleting a row".
    QVERIFY2(report.contains("PASS " + check), qPrintable("not reached; driver said:\n" + report.join('\n')));
}

QTEST_GUILESS_MAIN(TestUiFlows)
#include "tst_uiflows.moc"
