// The Configuration program's settings checks, driven through the real window: each run
// starts from a configuration file written here, the driver (tests/ui/driver,
// ConfigSettingsSteps) works the window as a person would, and the file the program saves
// when it quits is checked here.

#include "UiHarness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

struct Outcome
{
    UiHarness::Run run;
    QString error;
    QJsonObject saved; // config.json after the program quit
};

// A player that notes its arguments, one start a line, in the harness's trace file.
bool writeFakePlayer(const QString &path)
{
    QFile player(path);
    return player.open(QIODevice::WriteOnly)
        && player.write("#!/bin/sh\necho \"$*\" >> \"$VELMOR_PLAYER_TRACE\"\n") > 0
        && player.setPermissions(player.permissions() | QFileDevice::ExeOwner);
}

// config: the user's config.json, none when empty.
Outcome runMode(const QString &mode, const QJsonObject &config, QStringList *playerStarts = nullptr)
{
    UiHarness harness(QStringLiteral("Velmor.Config"));
    Outcome outcome;
    QFile file(harness.root() + "/user/config.json");
    if (!harness.makeInstallation() || !harness.makeDriverBundle(mode)
        || !writeFakePlayer(harness.root() + "/app/Velmor.exe")) {
        outcome.error = harness.error();
        return outcome;
    }
    if (!config.isEmpty() && (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(config).toJson()) <= 0)) {
        outcome.error = "cannot write " + file.fileName();
        return outcome;
    }
    file.close();
    outcome.run = harness.run(false, 60000);
    QFile log(QStringLiteral(VELMOR_TEST_BIN_DIR "/../ui-config-") + mode + ".log");
    if (log.open(QIODevice::WriteOnly))
        log.write(outcome.run.err.toLocal8Bit());
    if (file.open(QIODevice::ReadOnly))
        outcome.saved = QJsonDocument::fromJson(file.readAll()).object();
    QFile trace(harness.root() + "/player-trace.jsonl");
    if (playerStarts && trace.open(QIODevice::ReadOnly))
        *playerStarts = QString::fromUtf8(trace.readAll()).split('\n', Qt::SkipEmptyParts);
    return outcome;
}

// The driver ran to its end without a failed check or a QML warning, and made each check.
void verifyRun(const Outcome &outcome, const QStringList &checks)
{
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    QVERIFY2(outcome.run.finished && outcome.run.exitCode == 0, qPrintable(outcome.run.err));
    const QStringList warnings = UiHarness::qmlWarnings(outcome.run.err);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    for (const QString &check : checks)
        QVERIFY2(outcome.run.report.contains("PASS " + check), qPrintable(check + " not passed; driver said:\n"
                                                                             + outcome.run.report.join('\n')));
    QVERIFY2(outcome.run.report.contains("DONE failures=0"), qPrintable(outcome.run.report.join('\n')));
}

} // namespace

class TestUiConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A hand-edited file with values the controls cannot reach: they are shown and kept
    // until fixed; a shortest time above the longest is warned about and fixed by a click.
    void checkedSettings()
    {
        const Outcome outcome = runMode("settings", QJsonObject{{"postProcessingProbability", 5}, {"minSceneTime", 0},
                                                                {"maxSceneTime", 2000}, {"transitionToScale", 5},
                                                                {"ffmpegPath", "/no/such/ffmpeg"}});
        verifyRun(outcome, {"values out of range are shown as stored", "values out of range are kept until fixed",
                            "values out of range are warned about", "a fix sets the nearest value offered",
                            "shortest above longest is stored and warned about", "raising the longest keeps the shortest",
                            "swapping the two", "an unfixed value stays as stored", "a missing ffmpeg program is warned about",
                            "the ffmpeg program is edited here"});
        const QJsonObject &saved = outcome.saved;
        QCOMPARE(saved.value("postProcessingProbability").toDouble(), 1.0);
        QCOMPARE(saved.value("minSceneTime").toInt(), 25);
        QCOMPARE(saved.value("maxSceneTime").toInt(), 40);
        QCOMPARE(saved.value("transitionToScale").toDouble(), 5.0); // never fixed: kept
        QCOMPARE(saved.value("ffmpegPath").toString(), QString("sh"));
    }

    // Every setting away from its default; a page reset, then a reset of all, through the
    // buttons and their questions. The file then holds the documented defaults, and what
    // is not a setting (the playlist to run, keys of other versions) stays.
    void resetToDefaults()
    {
        const QJsonObject custom{{"sendUsageStats", false}, {"checkForNewVersion", false}, {"randNextScene", false},
                                 {"layerScenesInVR", true}, {"preferOpenVR", true}, {"captureSound", false},
                                 {"captureRecordingDevice", true}, {"enablePreloader", false}, {"maxSoundCaptureSilence", 9},
                                 {"sceneChangeSilenceTime", 4.5}, {"sceneChangeSilenceCooldownTime", 20},
                                 {"minSceneTime", 33}, {"maxSceneTime", 99}, {"transitionTime", 7},
                                 {"transitionFromScale", 0.5}, {"transitionToScale", 2}, {"postProcessingProbability", 0.25},
                                 {"renderTargetSize", QJsonArray{1280, 720}}, {"renderTargetSizeVR", 0.75},
                                 {"ffmpegPath", "/opt/ffmpeg/bin/ffmpeg"}, {"playlistToRun", "/somewhere/Mine.vxp"},
                                 {"futureSetting", "kept"}};
        const Outcome outcome = runMode("reset", custom);
        verifyRun(outcome, {"a page reset restores its settings only", "reset all restores every page"});

        // The defaults as docs/formats.md lists them.
        const QJsonObject documented{{"sendUsageStats", true}, {"checkForNewVersion", true}, {"randNextScene", true},
                                     {"layerScenesInVR", false}, {"preferOpenVR", false}, {"captureSound", true},
                                     {"captureRecordingDevice", false}, {"enablePreloader", true},
                                     {"maxSoundCaptureSilence", 5}, {"sceneChangeSilenceTime", 2},
                                     {"sceneChangeSilenceCooldownTime", 10}, {"minSceneTime", 15}, {"maxSceneTime", 60},
                                     {"transitionTime", 3}, {"transitionFromScale", 1}, {"transitionToScale", 1},
                                     {"postProcessingProbability", 0.5}, {"renderTargetSize", QJsonArray{1, 1}},
                                     {"renderTargetSizeVR", 1}, {"ffmpegPath", "ffmpeg"}};
        for (auto it = documented.constBegin(); it != documented.constEnd(); ++it)
            QVERIFY2(outcome.saved.value(it.key()) == it.value(),
                     qPrintable(it.key() + ": " + QJsonDocument(QJsonObject{{it.key(), outcome.saved.value(it.key())}}).toJson()));
        QCOMPARE(outcome.saved.value("playlistToRun").toString(), QString("/somewhere/Mine.vxp"));
        QCOMPARE(outcome.saved.value("futureSetting").toString(), QString("kept"));
    }

    // A fresh user folder: the player runs the installation's Default playlist, and the
    // window says so and plays it, until the user picks a playlist of their own.
    void firstRun()
    {
        QStringList starts;
        const Outcome outcome = runMode("firstRun", QJsonObject(), &starts);
        verifyRun(outcome, {"a first run names the installation's playlist", "a first run can play",
                            "a chosen playlist is named", "a renamed playlist to run is named anew"});
        QCOMPARE(starts, QStringList{"-f --scene [apppath]playlists/Default.vxp"});
        QVERIFY2(outcome.saved.value("playlistToRun").toString().endsWith("/user/playlists/Calm.vxp"),
                 qPrintable(outcome.saved.value("playlistToRun").toString()));
    }
};

QTEST_GUILESS_MAIN(TestUiConfig)
#include "tst_uiconfig.moc"
