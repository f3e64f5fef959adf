// Saves the system refuses, in the real programs on a copy of the demo installation: an
// installed scene the user may not write, a user folder the user may not write and a full
// disk (a file size limit) each give exactly one error notice that names the file and the
// system's reason, shown in the window's notice bar, and leave every file as it was.

#include "UiHarness.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QtTest>

namespace {

// Every file below folder (logs aside: the programs keep writing those) with a digest of its content.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName().startsWith(QLatin1String("log")))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(path), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

bool copyPlaylists(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &file : QDir(from).entryInfoList({QStringLiteral("*.vxp")}, QDir::Files)) {
        if (!QFile::copy(file.filePath(), to + QLatin1Char('/') + file.fileName()))
            return false;
    }
    return true;
}

} // namespace

class TestUiFailures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedSaveIsReportedOnce_data();
    void refusedSaveIsReportedOnce();
};

void TestUiFailures::refusedSaveIsReportedOnce_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("mode");       // the driver's failure mode
    QTest::addColumn<QString>("refusing");   // "app" or "user": the folder that takes no writes
    QTest::addColumn<bool>("fullDisk");      // refused by a file size limit instead of permissions
    QTest::addColumn<QStringList>("words");  // the notice holds these besides the file

    const QStringList denied = {"Permission denied"};
    const QStringList installed = {"Permission denied", "read-only"};
    const QStringList tooLarge = {"File too large"};
    QTest::newRow("Studio: tag on an installed scene") << "Velmor.Studio" << "failure-tag-official" << "app" << false << installed;
    QTest::newRow("Config: tag on an installed scene") << "Velmor.Config" << "failure-tag-official" << "app" << false << installed;
    QTest::newRow("Studio: playlist in a read-only user folder") << "Velmor.Studio" << "failure-switch" << "user" << false << denied;
    QTest::newRow("Config: playlist in a read-only user folder") << "Velmor.Config" << "failure-switch" << "user" << false << denied;
    QTest::newRow("Studio: tag on a full disk") << "Velmor.Studio" << "failure-tag-official" << "app" << true << tooLarge;
    QTest::newRow("Config: playlist on a full disk") << "Velmor.Config" << "failure-switch" << "user" << true << tooLarge;
}

void TestUiFailures::refusedSaveIsReportedOnce()
{
    QFETCH(QString, program);
    QFETCH(QString, mode);
    QFETCH(QString, refusing);
    QFETCH(bool, fullDisk);
    QFETCH(QStringList, words);

    UiHarness harness(program);
    QVERIFY2(harness.makeInstallation(), qPrintable(harness.error()));
    QVERIFY2(harness.makeDriverBundle(mode), qPrintable(harness.error()));
    // The user folder as an earlier run left it, so that starting writes nothing there.
    const QString user = harness.root() + "/user";
    QVERIFY(copyPlaylists(harness.root() + "/app/playlists", user + "/playlists"));
    const QString refused = harness.root() + "/" + refusing;
    if (fullDisk)
        harness.setFileSizeLimit(512);
    else
        QVERIFY(harness.makeReadOnly(refused));
    harness.setUnprivileged(true);
    const QMap<QString, QByteArray> before = snapshot(refused);
    QVERIFY(!before.isEmpty());

    const UiHarness::Run run = harness.run(false, 60000);
    QFile log(QStringLiteral(VELMOR_TEST_BIN_DIR "/../ui-failures-") + QString(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "-") + ".log");
    if (log.open(QIODevice::WriteOnly))
        log.write(run.err.toLocal8Bit());
    QVERIFY2(run.finished && run.report.contains("DONE failures=0"), qPrintable(run.err));

    QStringList notices = run.report.filter(QRegularExpression("^NOTICE "));
    const QString target = run.report.filter(QRegularExpression("^TARGET ")).value(0).mid(7);
    QVERIFY2(!target.isEmpty(), qPrintable(run.report.join('\n')));
    QVERIFY2(notices.size() == 1, qPrintable(run.report.join('\n')));
    QVERIFY2(notices.first().startsWith("NOTICE error ") && notices.first().contains(target), qPrintable(notices.first()));
    for (const QString &word : words)
        QVERIFY2(notices.first().contains(word), qPrintable(notices.first()));
    QVERIFY2(run.report.contains("SHOWN 1"), qPrintable(run.report.join('\n')));
    QCOMPARE(snapshot(refused), before);
}

QTEST_GUILESS_MAIN(TestUiFailures)
#include "tst_uifailures.moc"
