// The settings properties of the configuration view model: each conversion kind, the
// silence of unchanged writes, and the two views of the render-target size.
#include "config/CConfigViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "shell/CLog.h"
#include "tests/support/TestInstallation.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Reads and writes one configuration field as a double, whatever its stored type.
struct Field
{
    std::function<double(const CCfg &)> get;
    std::function<void(CCfg &, double)> set;
};

template<typename T>
Field field(T CCfg::*member)
{
    return {[member](const CCfg &cfg) { return static_cast<double>(cfg.*member); },
            [member](CCfg &cfg, double value) { cfg.*member = static_cast<T>(value); }};
}

const QHash<QByteArray, Field> &fields()
{
    static const QHash<QByteArray, Field> all{
        {"captureSound", field(&CCfg::captureSound)},
        {"preferOpenVR", field(&CCfg::preferOpenVR)},
        {"transitionTime", field(&CCfg::transitionTime)},
        {"sceneChangeSilenceTime", field(&CCfg::sceneChangeSilenceTime)},
        {"minSceneTime", field(&CCfg::minSceneTime)},
        {"maxSceneTime", field(&CCfg::maxSceneTime)},
        {"maxSoundCaptureSilence", field(&CCfg::maxSoundCaptureSilence)},
        {"postProcessingProbability", field(&CCfg::postProcessingProbability)},
        {"transitionFromScale", field(&CCfg::transitionFromScale)},
        {"transitionToScale", field(&CCfg::transitionToScale)},
        {"renderTargetSizeVR", field(&CCfg::renderTargetSizeVR)},
        {"renderTargetSizeX", field(&CCfg::renderTargetSizeX)},
        {"renderTargetSizeY", field(&CCfg::renderTargetSizeY)},
    };
    return all;
}

// Counts the notify signal of every property of the view model.
class SignalRecorder
{
public:
    explicit SignalRecorder(QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                m_spies.emplace_back(property.name(), std::make_unique<QSignalSpy>(object, property.notifySignal()));
        }
    }
    // "name" for each signal emitted, once per emission.
    QStringList emitted() const
    {
        QStringList names;
        for (const auto &spy : m_spies) {
            for (int i = 0; i < spy.second->count(); ++i)
                names << QString::fromLatin1(spy.first);
        }
        return names;
    }

private:
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> m_spies;
};

} // namespace

class TestConfigSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<CLog> m_log;
    CCfg *cfg() const { return gApp->m_cfg; }

private Q_SLOTS:
    void initTestCase()
    {
        m_installation = std::make_unique<TestInstallation>();
        QVERIFY(m_installation->isValid());
        m_log = std::make_unique<CLog>();
        gApp = new CAppTypeQt(m_log.get(), QStringLiteral("logconfig.txt"));
        QVERIFY(gApp->Init());
    }

    void init() { *cfg() = CCfg(); }

    // One write through a property: what the configuration then holds, what the property
    // reads back and which signals were emitted.
    void write_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<double>("before");  // stored in the field first
        QTest::addColumn<QVariant>("value"); // written through the property
        QTest::addColumn<double>("stored");
        QTest::addColumn<QVariant>("read");
        QTest::addColumn<bool>("signalled");

        // switch
        QTest::newRow("switch on to off") << QByteArray("captureSound") << QByteArray("captureSound")
            << 1.0 << QVariant(false) << 0.0 << QVariant(false) << true;
        QTest::newRow("switch equal value") << QByteArray("preferOpenVR") << QByteArray("preferOpenVR")
            << 1.0 << QVariant(true) << 1.0 << QVariant(true) << false;
        QTest::newRow("switch equal false") << QByteArray("captureSound") << QByteArray("captureSound")
            << 0.0 << QVariant(false) << 0.0 << QVariant(false) << false;

        // plain number, exact comparison
        QTest::newRow("plain number changed") << QByteArray("transitionTime") << QByteArray("transitionTime")
            << 3.0 << QVariant(4.25f) << 4.25 << QVariant(4.25f) << true;
        QTest::newRow("plain number equal") << QByteArray("sceneChangeSilenceTime") << QByteArray("sceneChangeSilenceTime")
            << 2.0 << QVariant(2.0f) << 2.0 << QVariant(2.0f) << false;
        QTest::newRow("plain number negative stored") << QByteArray("transitionTime") << QByteArray("transitionTime")
            << 3.0 << QVariant(-1.5f) << -1.5 << QVariant(-1.5f) << true;

        // whole number shown as float: compared before truncating toward zero
        QTest::newRow("whole 12.7 stored as 12") << QByteArray("minSceneTime") << QByteArray("minSceneTime")
            << 15.0 << QVariant(12.7f) << 12.0 << QVariant(12.0f) << true;
        QTest::newRow("whole -2.5 stored as -2") << QByteArray("maxSceneTime") << QByteArray("maxSceneTime")
            << 60.0 << QVariant(-2.5f) << -2.0 << QVariant(-2.0f) << true;
        QTest::newRow("whole 12.5 over 12 signals") << QByteArray("minSceneTime") << QByteArray("minSceneTime")
            << 12.0 << QVariant(12.5f) << 12.0 << QVariant(12.0f) << true;
        QTest::newRow("whole 12.0 over 12 silent") << QByteArray("maxSoundCaptureSilence") << QByteArray("maxSoundCaptureSilence")
            << 12.0 << QVariant(12.0f) << 12.0 << QVariant(12.0f) << false;
        QTest::newRow("whole min above max stored") << QByteArray("minSceneTime") << QByteArray("minSceneTime")
            << 15.0 << QVariant(100.0f) << 100.0 << QVariant(100.0f) << true;
        QTest::newRow("whole beyond int saturates") << QByteArray("maxSoundCaptureSilence") << QByteArray("maxSoundCaptureSilence")
            << 5.0 << QVariant(3e9f) << double(INT_MAX) << QVariant(float(INT_MAX)) << true;
        QTest::newRow("whole below int saturates") << QByteArray("minSceneTime") << QByteArray("minSceneTime")
            << 5.0 << QVariant(-3e9f) << double(INT_MIN) << QVariant(float(INT_MIN)) << true;
        QTest::newRow("whole NaN stored as 0") << QByteArray("maxSceneTime") << QByteArray("maxSceneTime")
            << 60.0 << QVariant(std::numeric_limits<float>::quiet_NaN()) << 0.0 << QVariant(0.0f) << true;

        // percent: field = v * 0.01f, shown as field * 100, threshold 0.00001 (strict)
        QTest::newRow("percent 50 stored as 0.5") << QByteArray("postProcessingProbability") << QByteArray("postProcessingProbability")
            << 0.25 << QVariant(50.0f) << 0.5 << QVariant(50.0f) << true;
        QTest::newRow("percent over 100 stored") << QByteArray("transitionFromScale") << QByteArray("transitionFromScale")
            << 1.0 << QVariant(250.0f) << 2.5 << QVariant(250.0f) << true;
        // 50.0000076 is two float steps above 50, within the threshold: ignored.
        QTest::newRow("percent within threshold silent") << QByteArray("renderTargetSizeVR") << QByteArray("renderTargetSizeVR")
            << 0.5 << QVariant(50.0000076f) << 0.5 << QVariant(50.0f) << false;
        // 50.0000114 is three steps above, beyond the threshold: stored.
        QTest::newRow("percent beyond threshold stored") << QByteArray("renderTargetSizeVR") << QByteArray("renderTargetSizeVR")
            << 0.5 << QVariant(50.0000114f) << double(50.0000114f * 0.01f)
            << QVariant(float(double(50.0000114f * 0.01f) * 100.0)) << true;

        // float arithmetic: 33 * 0.01f is one step below the float nearest 0.33
        QTest::newRow("percent 33 as float product") << QByteArray("transitionToScale") << QByteArray("transitionToScale")
            << 1.0 << QVariant(33.0f) << double(0.32999998f) << QVariant(float(double(0.32999998f) * 100.0)) << true;
        QTest::newRow("render target 33 percent as float product") << QByteArray("renderTargetSize") << QByteArray("renderTargetSizeY")
            << 1.0 << QVariant(33.0f) << double(0.32999998f) << QVariant(float(double(0.32999998f) * 100.0)) << true;

        // the render-target size as one percentage and as whole-number components
        QTest::newRow("render target 75 percent sets x") << QByteArray("renderTargetSize") << QByteArray("renderTargetSizeX")
            << 1.0 << QVariant(75.0f) << 0.75 << QVariant(75.0f) << true;
        QTest::newRow("render target 75 percent sets y") << QByteArray("renderTargetSize") << QByteArray("renderTargetSizeY")
            << 1.0 << QVariant(75.0f) << 0.75 << QVariant(75.0f) << true;
        QTest::newRow("render target width 1920") << QByteArray("renderTargetWidth") << QByteArray("renderTargetSizeX")
            << 0.75 << QVariant(1920) << 1920.0 << QVariant(1920) << true;
        QTest::newRow("render target height equal") << QByteArray("renderTargetHeight") << QByteArray("renderTargetSizeY")
            << 1080.9 << QVariant(1080) << 1080.9 << QVariant(1080) << false;
        QTest::newRow("render target width of a fraction") << QByteArray("renderTargetWidth") << QByteArray("renderTargetSizeX")
            << 0.75 << QVariant(0) << 0.75 << QVariant(0) << false;
    }

    void write()
    {
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, field);
        QFETCH(double, before);
        QFETCH(QVariant, value);
        QFETCH(double, stored);
        QFETCH(QVariant, read);
        QFETCH(bool, signalled);

        const Field &f = fields().value(field);
        QVERIFY(f.set);
        f.set(*cfg(), before);
        CConfigViewModel model;
        SignalRecorder recorder(&model);

        QVERIFY(model.setProperty(property, value));

        // Exact comparisons: QCOMPARE of doubles and QVariant equality are both fuzzy.
        const double actualStored = f.get(*cfg());
        QVERIFY2(actualStored == stored, qPrintable(QString::number(actualStored, 'g', 17)));
        const QVariant actualRead = model.property(property);
        QCOMPARE(actualRead.userType(), read.userType());
        QVERIFY2(actualRead.toDouble() == read.toDouble(), qPrintable(actualRead.toString()));
        QCOMPARE(recorder.emitted(), signalled ? QStringList{QString::fromLatin1(property)} : QStringList());
    }

    // One value seen through two views: each write signals only for the property written.
    void renderTargetViews()
    {
        CConfigViewModel model;
        SignalRecorder recorder(&model);

        model.setRenderTargetSize(75.0f);
        QCOMPARE(model.renderTargetWidth(), 0);
        QCOMPARE(model.renderTargetHeight(), 0);

        model.setRenderTargetWidth(1920);
        QCOMPARE(cfg()->renderTargetSizeX, 1920.0);
        QCOMPARE(cfg()->renderTargetSizeY, 0.75);
        QCOMPARE(model.renderTargetSize(), 192000.0f);
        QCOMPARE(model.renderTargetHeight(), 0);

        model.setRenderTargetHeight(1080);
        QCOMPARE(cfg()->renderTargetSizeY, 1080.0);
        QCOMPARE(recorder.emitted(), (QStringList{"renderTargetSize", "renderTargetWidth", "renderTargetHeight"}));
    }

    // A hand-edited configuration may hold any number; the whole-number views saturate.
    void renderTargetComponentsBeyondInt()
    {
        cfg()->renderTargetSizeX = 1e12;
        cfg()->renderTargetSizeY = -1e12;
        CConfigViewModel model;
        QCOMPARE(model.renderTargetWidth(), INT_MAX);
        QCOMPARE(model.renderTargetHeight(), INT_MIN);
    }

    void playlistToRun_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("signalled");
        QTest::newRow("same path silent") << "/u/playlists/A.vxp" << "/u/playlists/A.vxp" << false;
        QTest::newRow("path of no playlist accepted") << "/u/playlists/A.vxp" << "/nowhere/Ghost.vxp" << true;
        QTest::newRow("differs only in case") << "/u/playlists/A.vxp" << "/u/playlists/a.vxp" << true;
        QTest::newRow("emptied") << "/u/playlists/A.vxp" << "" << true;
    }

    // Any path is taken as it is; only a change signals, and nothing else moves.
    void playlistToRun()
    {
        QFETCH(QString, before);
        QFETCH(QString, value);
        QFETCH(bool, signalled);
        cfg()->playlistToRun = before;
        CConfigViewModel model;
        SignalRecorder recorder(&model);

        model.setPlaylistToRun(value);

        QCOMPARE(cfg()->playlistToRun, value);
        QCOMPARE(model.playlistToRun(), value);
        QCOMPARE(recorder.emitted(), signalled ? QStringList{"playlistToRun"} : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestConfigSettings)
#include "tst_configsettings.moc"
