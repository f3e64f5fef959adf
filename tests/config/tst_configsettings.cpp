// The settings properties of the configuration view model: each conversion kind, the
// silence of unchanged writes, and the two views of the render-target size.
#include "config/CConfigViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "shell/CLog.h"
#include "tests/support/TestInstallation.h"

#include <QJsonObject>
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
    // Returns the field widened to double so that bool, int and floating members can all be
    // checked against one double column; the switch rows expect 0.0 or 1.0 here.
    std::function<double(const CCfg &)> get;
    // Casts the double back to the member's own type, so an integral member loses its fraction
    // toward zero; the tables pass whole numbers for those fields.
    std::function<void(CCfg &, double)> set;
};

// T is deduced from the pointer to member, so one call per field builds both accessors with the
// right cast; the member pointer is captured by value, so the returned Field stays usable after
// this call.
template<typename T>
Field field(T CCfg::*member)
{
    return {[member](const CCfg &cfg) { return static_cast<double>(cfg.*member); },
            [member](CCfg &cfg, double value) { cfg.*member = static_cast<T>(value); }};
}

// Built once, on first call, as a function-local static and returned by reference. An unknown name
// looked up with value() gives a default Field whose std::function members are empty, which
// write() checks before calling. The keys are CCfg member names, not property names, so
// renderTargetSize has no entry: it is a property that reaches two fields.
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

// The properties derived from the settings, which follow every change of them.
bool derived(const QMetaProperty &property)
{
    // qstrcmp compares the characters; comparing the two char pointers with == would compare
    // addresses.
    for (const char *name : {"settingProblems", "renderTargetFixed", "playlistToRunOrigin", "playlistToRunName"}) {
        if (qstrcmp(property.name(), name) == 0)
            return true;
    }
    return false;
}

// Counts the notify signal of every property of the view model (the derived ones only
// when asked).
class SignalRecorder
{
public:
    // Only properties declared by the object's own class are watched: the loop starts at
    // propertyOffset(), which skips inherited ones such as QObject's objectName. Each spy counts
    // from its construction, so the recorder must be built after the setup writes and before the
    // write under test.
    explicit SignalRecorder(QObject *object, bool withDerived = false)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // Properties without a notify signal cannot be spied on. Derived ones are left out by
            // default because they follow every settings change and would otherwise appear in
            // every expected list.
            if (property.hasNotifySignal() && (withDerived || !derived(property)))
                m_spies.emplace_back(property.name(), std::make_unique<QSignalSpy>(object, property.notifySignal()));
        }
    }
    // "name" for each signal emitted, once per emission.
    QStringList emitted() const
    {
        QStringList names;
        // Names come out grouped by property in metaobject declaration order, not in the order of
        // emission; three emissions of one signal give its name three times. A comparison of
        // several names therefore depends on that declaration order, or sorts first as
        // resetSettings does.
        for (const auto &spy : m_spies) {
            for (int i = 0; i < spy.second->count(); ++i)
                names << QString::fromLatin1(spy.first);
        }
        return names;
    }

private:
    // Pairs keep the declaration order; each spy is held by unique_ptr because a QSignalSpy, being
    // a QObject, cannot be copied or moved.
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> m_spies;
};

} // namespace

// Drives the view model in-process against the configuration of the global engine application;
// each test builds its own CConfigViewModel after init() has reset that configuration.
class TestConfigSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestInstallation> m_installation;
    // gApp receives only a raw pointer to this log, so ownership stays here for the whole run.
    std::unique_ptr<CLog> m_log;
    // The tests rely on the view model reading and writing this same object, so a value set here
    // before the model is built is what the model starts from.
    CCfg *cfg() const { return gApp->m_cfg; }

private Q_SLOTS:
    void initTestCase()
    {
        m_installation = std::make_unique<TestInstallation>();
        QVERIFY(m_installation->isValid());
        m_log = std::make_unique<CLog>();
        // Created once for the whole run and assigned to gApp before Init() is called on it.
        gApp = new CAppTypeQt(m_log.get(), QStringLiteral("logconfig.txt"));
        QVERIFY(gApp->Init());
    }

    // Assigning a default-constructed CCfg puts every field back to its default before each test
    // function and each data row, so rows never see each other's writes.
    void init() { *cfg() = CCfg(); }

    // One write through a property: what the configuration then holds, what the property
    // reads back and which signals were emitted.
    void write_data()
    {
        // property is the name given to setProperty; field is the CCfg member it should land in,
        // looked up in fields(). stored is compared exactly with that field as double; read is
        // compared with the property by type and by value.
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
        // The equal rows check that writing what is already there emits nothing, for true as well
        // as for false.
        QTest::newRow("switch equal value") << QByteArray("preferOpenVR") << QByteArray("preferOpenVR")
            << 1.0 << QVariant(true) << 1.0 << QVariant(true) << false;
        QTest::newRow("switch equal false") << QByteArray("captureSound") << QByteArray("captureSound")
            << 0.0 << QVariant(false) << 0.0 << QVariant(false) << false;

        // plain number, exact comparison
        QTest::newRow("plain number changed") << QByteArray("transitionTime") << QByteArray("transitionTime")
            << 3.0 << QVariant(4.25f) << 4.25 << QVariant(4.25f) << true;
        // Comparison is exact, so 2.0 over 2.0 stays silent.
        QTest::newRow("plain number equal") << QByteArray("sceneChangeSilenceTime") << QByteArray("sceneChangeSilenceTime")
            << 2.0 << QVariant(2.0f) << 2.0 << QVariant(2.0f) << false;
        QTest::newRow("plain number negative stored") << QByteArray("transitionTime") << QByteArray("transitionTime")
            << 3.0 << QVariant(-1.5f) << -1.5 << QVariant(-1.5f) << true;

        // whole number shown as float: compared before truncating toward zero
        QTest::newRow("whole 12.7 stored as 12") << QByteArray("minSceneTime") << QByteArray("minSceneTime")
            << 15.0 << QVariant(12.7f) << 12.0 << QVariant(12.0f) << true;
        // Truncation toward zero turns -2.5 into -2, not the -3 that flooring would give, and a
        // negative count is kept.
        QTest::newRow("whole -2.5 stored as -2") << QByteArray("maxSceneTime") << QByteArray("maxSceneTime")
            << 60.0 << QVariant(-2.5f) << -2.0 << QVariant(-2.0f) << true;
        // 12.5 differs from the stored 12 before conversion, so the row expects a signal even
        // though the stored value stays 12.
        QTest::newRow("whole 12.5 over 12 signals") << QByteArray("minSceneTime") << QByteArray("minSceneTime")
            << 12.0 << QVariant(12.5f) << 12.0 << QVariant(12.0f) << true;
        QTest::newRow("whole 12.0 over 12 silent") << QByteArray("maxSoundCaptureSilence") << QByteArray("maxSoundCaptureSilence")
            << 12.0 << QVariant(12.0f) << 12.0 << QVariant(12.0f) << false;
        QTest::newRow("whole min above max stored") << QByteArray("minSceneTime") << QByteArray("minSceneTime")
            << 15.0 << QVariant(100.0f) << 100.0 << QVariant(100.0f) << true;
        // 3e9 exceeds INT_MAX (2147483647); the row expects the stored value clamped to INT_MAX
        // rather than a plain cast, and the read-back is that bound as float.
        QTest::newRow("whole beyond int saturates") << QByteArray("maxSoundCaptureSilence") << QByteArray("maxSoundCaptureSilence")
            << 5.0 << QVariant(3e9f) << double(INT_MAX) << QVariant(float(INT_MAX)) << true;
        // Likewise -3e9 is expected to clamp to INT_MIN.
        QTest::newRow("whole below int saturates") << QByteArray("minSceneTime") << QByteArray("minSceneTime")
            << 5.0 << QVariant(-3e9f) << double(INT_MIN) << QVariant(float(INT_MIN)) << true;
        // NaN compares unequal to the stored 60, so a signal is expected, and the stored value
        // becomes 0.
        QTest::newRow("whole NaN stored as 0") << QByteArray("maxSceneTime") << QByteArray("maxSceneTime")
            << 60.0 << QVariant(std::numeric_limits<float>::quiet_NaN()) << 0.0 << QVariant(0.0f) << true;

        // percent: field = v * 0.01f, shown as field * 100, threshold 0.00001 (strict)
        QTest::newRow("percent 50 stored as 0.5") << QByteArray("postProcessingProbability") << QByteArray("postProcessingProbability")
            << 0.25 << QVariant(50.0f) << 0.5 << QVariant(50.0f) << true;
        // No clamp at 100 percent is expected: 250 becomes 2.5.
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
        // The property is renderTargetSize, which has no fields() entry; the field column names
        // the component to inspect, here Y.
        QTest::newRow("render target 33 percent as float product") << QByteArray("renderTargetSize") << QByteArray("renderTargetSizeY")
            << 1.0 << QVariant(33.0f) << double(0.32999998f) << QVariant(float(double(0.32999998f) * 100.0)) << true;

        // the render-target size as one percentage and as whole-number components
        QTest::newRow("render target 75 percent sets x") << QByteArray("renderTargetSize") << QByteArray("renderTargetSizeX")
            << 1.0 << QVariant(75.0f) << 0.75 << QVariant(75.0f) << true;
        // The same write as the row above, checked on the other component: one percentage sets
        // both X and Y.
        QTest::newRow("render target 75 percent sets y") << QByteArray("renderTargetSize") << QByteArray("renderTargetSizeY")
            << 1.0 << QVariant(75.0f) << 0.75 << QVariant(75.0f) << true;
        // A width writes the whole number itself: 1920 goes into renderTargetSizeX, replacing the
        // fraction 0.75.
        QTest::newRow("render target width 1920") << QByteArray("renderTargetWidth") << QByteArray("renderTargetSizeX")
            << 0.75 << QVariant(1920) << 1920.0 << QVariant(1920) << true;
        // The stored 1080.9 reads as height 1080, so writing 1080 counts as equal: no signal, and
        // the fraction stays in the field.
        QTest::newRow("render target height equal") << QByteArray("renderTargetHeight") << QByteArray("renderTargetSizeY")
            << 1080.9 << QVariant(1080) << 1080.9 << QVariant(1080) << false;
        // A stored fraction reads as width 0, so writing 0 is no change and the fraction is kept.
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

        // A misspelt field column gives an empty Field, which QVERIFY(f.set) reports instead of
        // calling an empty function.
        const Field &f = fields().value(field);
        QVERIFY(f.set);
        // The field is set before the model and the recorder exist, so this setup write emits
        // nothing the recorder sees.
        f.set(*cfg(), before);
        CConfigViewModel model;
        SignalRecorder recorder(&model);

        // QObject::setProperty returns false for a name that is not a declared property, so a
        // wrong property column fails here.
        QVERIFY(model.setProperty(property, value));

        // Exact comparisons: QCOMPARE of doubles and QVariant equality are both fuzzy.
        const double actualStored = f.get(*cfg());
        QVERIFY2(actualStored == stored, qPrintable(QString::number(actualStored, 'g', 17)));
        const QVariant actualRead = model.property(property);
        // The type check catches a property that reads back as double or int where the row expects
        // float.
        QCOMPARE(actualRead.userType(), read.userType());
        QVERIFY2(actualRead.toDouble() == read.toDouble(), qPrintable(actualRead.toString()));
        // Exactly one emission of the written property's own signal is expected; derived
        // properties are excluded by the recorder's default.
        QCOMPARE(recorder.emitted(), signalled ? QStringList{QString::fromLatin1(property)} : QStringList());
    }

    // One value seen through two views: each write signals only for the property written.
    void renderTargetViews()
    {
        CConfigViewModel model;
        SignalRecorder recorder(&model);

        // From the defaults, 75 sets both components to 0.75, and fractional components read as
        // width and height 0.
        model.setRenderTargetSize(75.0f);
        QCOMPARE(model.renderTargetWidth(), 0);
        QCOMPARE(model.renderTargetHeight(), 0);

        model.setRenderTargetWidth(1920);
        QCOMPARE(cfg()->renderTargetSizeX, 1920.0);
        QCOMPARE(cfg()->renderTargetSizeY, 0.75);
        // X now holds 1920, so the percentage view reads 1920 * 100 = 192000, while Y is still the
        // fraction 0.75 and the height still reads 0.
        QCOMPARE(model.renderTargetSize(), 192000.0f);
        QCOMPARE(model.renderTargetHeight(), 0);

        model.setRenderTargetHeight(1080);
        QCOMPARE(cfg()->renderTargetSizeY, 1080.0);
        // Each setter emitted its own signal once and no other; the list order follows the
        // property declarations, since emitted() groups by spy.
        QCOMPARE(recorder.emitted(), (QStringList{"renderTargetSize", "renderTargetWidth", "renderTargetHeight"}));
    }

    // A hand-edited configuration may hold any number; the whole-number views saturate.
    void renderTargetComponentsBeyondInt()
    {
        // Neither value fits in int; the getters are expected to clamp to INT_MAX and INT_MIN
        // instead of casting plainly.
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
        // No check is expected that the file exists.
        QTest::newRow("path of no playlist accepted") << "/u/playlists/A.vxp" << "/nowhere/Ghost.vxp" << true;
        // The comparison is case-sensitive: a path differing only in case counts as a change.
        QTest::newRow("differs only in case") << "/u/playlists/A.vxp" << "/u/playlists/a.vxp" << true;
        QTest::newRow("emptied") << "/u/playlists/A.vxp" << "" << true;
    }

    // Any path is taken as it is; only a change signals, and nothing else moves.
    void playlistToRun()
    {
        QFETCH(QString, before);
        QFETCH(QString, value);
        QFETCH(bool, signalled);
        // Set before the model is built, so the model starts from this path.
        cfg()->playlistToRun = before;
        CConfigViewModel model;
        SignalRecorder recorder(&model);

        model.setPlaylistToRun(value);

        QCOMPARE(cfg()->playlistToRun, value);
        QCOMPARE(model.playlistToRun(), value);
        QCOMPARE(recorder.emitted(), signalled ? QStringList{"playlistToRun"} : QStringList());
    }
    // What the window is told is wrong with the stored values: which settings, and which
    // fixes each is offered.
    void problems_data()
    {
        // stored maps fields() names to values written before the model is built; expected maps
        // each problem key to its fix ids in the order offered.
        QTest::addColumn<QVariantMap>("stored");   // field -> value
        QTest::addColumn<QVariantMap>("expected"); // key -> fix ids, joined by ","

        QTest::newRow("defaults") << QVariantMap() << QVariantMap();
        // The range ends used here are 1 and 900 seconds, 100 percent (stored as 1.0) and length
        // 0; none is expected to raise a problem.
        QTest::newRow("the ends of the ranges") << QVariantMap{{"minSceneTime", 1}, {"maxSceneTime", 900},
                                                             {"postProcessingProbability", 1.0}, {"transitionTime", 0}}
                                                << QVariantMap();
        QTest::newRow("shortest equal to longest") << QVariantMap{{"minSceneTime", 30}, {"maxSceneTime", 30}} << QVariantMap();
        QTest::newRow("500 percent") << QVariantMap{{"postProcessingProbability", 5.0}}
                                     << QVariantMap{{"postProcessingProbability", "nearest"}};
        QTest::newRow("0 and 2000 seconds") << QVariantMap{{"minSceneTime", 0}, {"maxSceneTime", 2000}}
                                            << QVariantMap{{"minSceneTime", "nearest"}, {"maxSceneTime", "nearest"}};
        QTest::newRow("negative length") << QVariantMap{{"transitionTime", -1}} << QVariantMap{{"transitionTime", "nearest"}};
        QTest::newRow("shortest above longest") << QVariantMap{{"minSceneTime", 25}, {"maxSceneTime", 10}}
                                                << QVariantMap{{"minSceneTime", "swap,moveOther"},
                                                               {"maxSceneTime", "swap,moveOther"}};
        // With the shortest out of range it is offered only nearest, while the longest still gets
        // the two order fixes.
        QTest::newRow("shortest out of range and above longest")
            << QVariantMap{{"minSceneTime", 400}, {"maxSceneTime", 10}}
            << QVariantMap{{"minSceneTime", "nearest"}, {"maxSceneTime", "swap,moveOther"}};
        // Only the view of the render size in use is checked.
        QTest::newRow("a tiny share of the window") << QVariantMap{{"renderTargetSizeX", 0.05}, {"renderTargetSizeY", 0.05}}
                                                    << QVariantMap{{"renderTargetSize", "nearest"}};
        QTest::newRow("a fixed size") << QVariantMap{{"renderTargetSizeX", 1920}, {"renderTargetSizeY", 1080}} << QVariantMap();
        // A width of 1920 makes this a fixed size, so only the height is checked, and its fraction
        // 0.75 is flagged under renderTargetHeight.
        QTest::newRow("a fixed size with a fraction left")
            << QVariantMap{{"renderTargetSizeX", 1920}, {"renderTargetSizeY", 0.75}}
            << QVariantMap{{"renderTargetHeight", "nearest"}};
    }

    void problems()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QVariantMap, expected);
        // Keys must name fields() entries; values go through the double setter.
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
            fields().value(it.key().toLatin1()).set(*cfg(), it.value().toDouble());
        cfg()->ffmpegPath = QStringLiteral("sh"); // found through PATH anywhere
        CConfigViewModel model;

        const QVariantMap problems = model.settingProblems();
        // keys() of a QVariantMap come out sorted, so this checks the same set of keys whatever
        // the insertion order.
        QCOMPARE(problems.keys(), expected.keys());
        for (auto it = problems.constBegin(); it != problems.constEnd(); ++it) {
            const QVariantMap problem = it.value().toMap();
            // Every problem must carry a non-empty message; the key is printed on failure.
            QVERIFY2(!problem.value("message").toString().isEmpty(), qPrintable(it.key()));
            QStringList ids;
            // The ids are joined in the order the fixes are listed, so the order of the offered
            // fixes is checked too.
            for (const QVariant &fix : problem.value("fixes").toList())
                ids << fix.toMap().value("id").toString();
            QCOMPARE(ids.join(','), expected.value(it.key()).toString());
        }
    }

    void fix_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("fixId");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QVariantMap>("after"); // field -> value

        QTest::newRow("500 percent to 100") << QVariantMap{{"postProcessingProbability", 5.0}} << "postProcessingProbability"
                                            << "nearest" << true << QVariantMap{{"postProcessingProbability", 1.0}};
        // Fixing only the shortest leaves maxSceneTime at its default of 60.
        QTest::newRow("0 seconds to 1") << QVariantMap{{"minSceneTime", 0}} << "minSceneTime" << "nearest" << true
                                        << QVariantMap{{"minSceneTime", 1}, {"maxSceneTime", 60}};
        QTest::newRow("swap") << QVariantMap{{"minSceneTime", 25}, {"maxSceneTime", 10}} << "maxSceneTime" << "swap" << true
                              << QVariantMap{{"minSceneTime", 10}, {"maxSceneTime", 25}};
        // moveOther moves the setting not named by key: fixing minSceneTime raises the longest to
        // 25, fixing maxSceneTime lowers the shortest to 10.
        QTest::newRow("raise the longest") << QVariantMap{{"minSceneTime", 25}, {"maxSceneTime", 10}} << "minSceneTime"
                                           << "moveOther" << true << QVariantMap{{"minSceneTime", 25}, {"maxSceneTime", 25}};
        QTest::newRow("lower the shortest") << QVariantMap{{"minSceneTime", 25}, {"maxSceneTime", 10}} << "maxSceneTime"
                                            << "moveOther" << true << QVariantMap{{"minSceneTime", 10}, {"maxSceneTime", 10}};
        // With width 1920 and height 100, nearest is expected to give height 240 and keep the
        // width.
        QTest::newRow("a fixed height, width kept")
            << QVariantMap{{"renderTargetSizeX", 1920}, {"renderTargetSizeY", 100}} << "renderTargetHeight" << "nearest"
            << true << QVariantMap{{"renderTargetSizeX", 1920}, {"renderTargetSizeY", 240}};
        // A fix is refused when the key has no problem or the id is not among that problem's
        // fixes; nothing changes and nothing signals.
        QTest::newRow("no problem, no fix") << QVariantMap{{"postProcessingProbability", 0.5}} << "postProcessingProbability"
                                            << "nearest" << false << QVariantMap{{"postProcessingProbability", 0.5}};
        QTest::newRow("a fix of another problem") << QVariantMap{{"minSceneTime", 0}} << "minSceneTime" << "swap" << false
                                                  << QVariantMap{{"minSceneTime", 0}};
    }

    // A fix writes through the property, so the setting's own signal tells the window.
    void fix()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, key);
        QFETCH(QString, fixId);
        QFETCH(bool, applied);
        QFETCH(QVariantMap, after);
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
            fields().value(it.key().toLatin1()).set(*cfg(), it.value().toDouble());
        CConfigViewModel model;
        SignalRecorder recorder(&model);

        // The return value reports whether the fix was applied.
        QCOMPARE(model.fixSetting(key, fixId), applied);
        for (auto it = after.constBegin(); it != after.constEnd(); ++it)
            QCOMPARE(fields().value(it.key().toLatin1()).get(*cfg()), it.value().toDouble());
        // An applied fix must emit something, and a refused one nothing, since every change goes
        // through a setter.
        QCOMPARE(!recorder.emitted().isEmpty(), applied);
        // After an applied fix the key must be gone from the problems.
        QVERIFY(!model.settingProblems().contains(key) || !applied);
    }

    // Every setting away from its default; a page reset touches that page only and
    // announces what moved; a reset of all gives a fresh configuration's settings and keeps
    // the playlist to run.
    void resetSettings()
    {
        // Adds 3 to each default so that every fields() entry differs from it. For a switch the
        // sum casts back to true, which may equal the default, so the two switches are set
        // explicitly below.
        for (auto it = fields().constBegin(); it != fields().constEnd(); ++it)
            it.value().set(*cfg(), it.value().get(CCfg()) + 3);
        cfg()->captureSound = false;
        cfg()->preferOpenVR = true;
        cfg()->ffmpegPath = QStringLiteral("/opt/ffmpeg");
        cfg()->playlistToRun = QStringLiteral("/u/playlists/Mine.vxp");
        CConfigViewModel model;
        // Derived properties are included so that the reset of all can be checked for
        // renderTargetFixed.
        SignalRecorder recorder(&model, true);

        // The sound page is expected to cover captureSound, maxSoundCaptureSilence and
        // sceneChangeSilenceTime; minSceneTime keeps its +3 and preferOpenVR stays true.
        model.resetSettings(QStringLiteral("sound"));
        QCOMPARE(cfg()->captureSound, true);
        QCOMPARE(cfg()->maxSoundCaptureSilence, CCfg().maxSoundCaptureSilence);
        QCOMPARE(cfg()->sceneChangeSilenceTime, CCfg().sceneChangeSilenceTime);
        QCOMPARE(cfg()->minSceneTime, CCfg().minSceneTime + 3);
        QCOMPARE(cfg()->preferOpenVR, true);
        QStringList emitted = recorder.emitted();
        // settingProblems may signal with any change, so it is removed, and sorting makes the
        // comparison independent of spy order.
        emitted.removeAll("settingProblems");
        emitted.sort();
        QCOMPARE(emitted, (QStringList{"captureSound", "maxSoundCaptureSilence", "sceneChangeSilenceTime"}));

        // An empty page name resets every page.
        model.resetSettings(QString());
        // A fresh CCfg's JSON with the playlist path put back must equal the result: the playlist
        // to run is not reset.
        QJsonObject expected = CCfg().ToJson();
        expected.insert("playlistToRun", "/u/playlists/Mine.vxp");
        QCOMPARE(cfg()->ToJson(), expected);
        // The recorder still holds the sound page signals, so these checks only ask that these
        // names are among them.
        QVERIFY(recorder.emitted().contains("renderTargetFixed"));
        QVERIFY(recorder.emitted().contains("ffmpegPath"));
    }

    // The ffmpeg program is the Studio's configuration value; one the system cannot find
    // is warned about.
    void ffmpegPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("problem");
        QTest::newRow("a name found through PATH") << "sh" << false;
        QTest::newRow("a full path to a program") << QCoreApplication::applicationFilePath() << false;
        // This source file exists but is expected to be flagged as no program, the same as a
        // missing path.
        QTest::newRow("a file that is no program") << QStringLiteral(__FILE__) << true;
        QTest::newRow("a missing file") << "/no/such/ffmpeg" << true;
        // An empty path is flagged too.
        QTest::newRow("nothing") << "" << true;
    }

    void ffmpegPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, problem);
        CConfigViewModel model;
        SignalRecorder recorder(&model);
        // Any path is stored as given, whether or not a problem is reported for it.
        model.setFFmpegPath(path);
        QCOMPARE(cfg()->ffmpegPath, path);
        // The model starts from the defaults after init(), so writing the default path emits
        // nothing.
        QCOMPARE(recorder.emitted(), path == CCfg().ffmpegPath ? QStringList() : QStringList{"ffmpegPath"});
        QCOMPARE(model.settingProblems().contains("ffmpegPath"), problem);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestConfigSettings)
#include "tst_configsettings.moc"
