// Viewing a timeline never changes it: the Studio opens the demo's "Showreel" on a copy of
// the demo installation, shows it and quits (which saves it), and the file is the same to
// the byte, also when its rows name scenes the catalogue lacks (the installation moved, a
// scene was removed); those rows show the missing scenes.

#include "UiHarness.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The first field of the first layered row of a playlist file.
QString firstLayer(const QByteArray &playlist)
{
    for (const QJsonValue &entry : QJsonDocument::fromJson(playlist).object().value("standalone").toArray()) {
        if (entry.toObject().value("layered").toBool())
            return entry.toObject().value("file").toString().section(';', 0, 0);
    }
    return QString();
}

} // namespace

class TestUiTimelineKept : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showreelUnchangedByViewing_data();
    void showreelUnchangedByViewing();
};

void TestUiTimelineKept::showreelUnchangedByViewing_data()
{
    QTest::addColumn<QString>("change");      // what happened to the installation
    QTest::addColumn<int>("missingRows");     // rows that show a missing scene

    QTest::newRow("as shipped") << "none" << 0;
    QTest::newRow("moved from another folder") << "moved" << 4; // the layered rows; the others are found by id
    QTest::newRow("a scene removed") << "removed" << 1;
}

void TestUiTimelineKept::showreelUnchangedByViewing()
{
    QFETCH(QString, change);
    QFETCH(int, missingRows);

    UiHarness harness("Velmor.Studio");
    QVERIFY2(harness.makeInstallation() && harness.makeDriverBundle("timeline"), qPrintable(harness.error()));
    const QString app = harness.root() + "/app/";
    const QString showreel = harness.root() + "/user/playlists/Showreel.vxp";
    QByteArray text = readFile(app + "playlists/Showreel.vxp");
    QVERIFY(!text.isEmpty());
    if (change == "moved") // as saved by an installation in another folder
        text.replace("[apppath]", "/opt/elsewhere/velmor/");
    if (change == "removed")
        QVERIFY(QFile::remove(app + firstLayer(text).mid(int(strlen("[apppath]")))));
    QVERIFY(writeFile(showreel, text));
    const QJsonObject config{{"playlistToRun", showreel}};
    QVERIFY(writeFile(harness.root() + "/user/config.json", QJsonDocument(config).toJson()));

    const UiHarness::Run run = harness.run(false, 60000);
    QVERIFY2(run.finished && run.report.contains("DONE failures=0"), qPrintable(run.err));

    const QStringList rows = run.report.filter(QRegularExpression("^ROW "));
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows.filter("missing:").size(), missingRows);
    if (change == "removed") // the name of the file it was
        QVERIFY2(rows.filter("missing:" + firstLayer(text).section('/', -1)).size() == 1, qPrintable(rows.join('\n')));
    QCOMPARE(readFile(showreel), text);
}

QTEST_GUILESS_MAIN(TestUiTimelineKept)
#include "tst_uitimelinekept.moc"
