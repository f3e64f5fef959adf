/*
 * Keeps one table of every setting the Configuration window shows, with its page, a reset function
 * and, for numbers, the range its control covers. pages, keys and ranges only read that table, and
 * resetToDefaults runs each reset against a freshly built configuration. problems reads the
 * current values through the view model's Qt properties named by the keys, so every key must also
 * be a property name there. fix rebuilds the problems from the current values and writes the
 * chosen fix back through the same properties, so the view model's conversions and change signals
 * still run.
 */
#include "config/CSettingRules.h"

#include "engine/CCfg.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QVariantList>

namespace {

using Reset = void (*)(CCfg *to, const CCfg &defaults);

// Each instantiation is an ordinary function matching Reset, so a table entry can reset one field
// without any capture.
template<auto Field>
void copyField(CCfg *to, const CCfg &defaults)
{
    to->*Field = defaults.*Field;
}

// The render size is one value seen three ways; each view resets what it writes.
void resetRenderShare(CCfg *to, const CCfg &defaults)
{
    // The share is kept in both components, so resetting it resets both; the width and height
    // entries reset only their own component.
    to->renderTargetSizeX = defaults.renderTargetSizeX;
    to->renderTargetSizeY = defaults.renderTargetSizeY;
}

// from and to are inclusive bounds in the units the view model's properties show; step and
// decimals describe the control, and unit is appended in messages.
struct Setting
{
    const char *key;
    const char *page;
    Reset reset;
    bool numeric = false;
    double from = 0;
    double to = 0;
    double step = 1;
    int decimals = 0;
    const char *unit = "";
};

// A switch or a text: no range.
Setting plain(const char *key, const char *page, Reset reset)
{
    return {key, page, reset};
}

Setting number(const char *key, const char *page, Reset reset, double from, double to, const char *unit,
               double step = 1, int decimals = 0)
{
    return {key, page, reset, true, from, to, step, decimals, unit};
}

// Every setting the window shows, page by page, in the window's order.
const QVector<Setting> &table()
{
    // Built once on first use and never changed, so find can hand out pointers into it for the
    // whole run. The order here sets the order of pages and keys.
    static const QVector<Setting> all{
        plain("randNextScene", "sceneChanges", copyField<&CCfg::randNextScene>),
        number("minSceneTime", "sceneChanges", copyField<&CCfg::minSceneTime>, 1, 300, "s"),
        number("maxSceneTime", "sceneChanges", copyField<&CCfg::maxSceneTime>, 1, 900, "s"),
        number("postProcessingProbability", "sceneChanges", copyField<&CCfg::postProcessingProbability>, 0, 100, "%"),
        plain("enablePreloader", "sceneChanges", copyField<&CCfg::enablePreloader>),

        number("transitionTime", "transitions", copyField<&CCfg::transitionTime>, 0, 20, "s", 0.1, 1),
        number("transitionFromScale", "transitions", copyField<&CCfg::transitionFromScale>, 0, 300, "%"),
        number("transitionToScale", "transitions", copyField<&CCfg::transitionToScale>, 0, 300, "%"),

        number("renderTargetSize", "rendering", resetRenderShare, 10, 200, "%", 5),
        number("renderTargetWidth", "rendering", copyField<&CCfg::renderTargetSizeX>, 320, 7680, "px", 16),
        number("renderTargetHeight", "rendering", copyField<&CCfg::renderTargetSizeY>, 240, 4320, "px", 8),

        plain("captureSound", "sound", copyField<&CCfg::captureSound>),
        plain("captureRecordingDevice", "sound", copyField<&CCfg::captureRecordingDevice>),
        number("maxSoundCaptureSilence", "sound", copyField<&CCfg::maxSoundCaptureSilence>, 0, 600, "s"),
        number("sceneChangeSilenceTime", "sound", copyField<&CCfg::sceneChangeSilenceTime>, 0, 30, "s", 0.1, 1),
        number("sceneChangeSilenceCooldownTime", "sound", copyField<&CCfg::sceneChangeSilenceCooldownTime>, 0, 120, "s",
               0.5, 1),

        plain("layerScenesInVR", "vr", copyField<&CCfg::layerScenesInVR>),
        plain("preferOpenVR", "vr", copyField<&CCfg::preferOpenVR>),
        number("renderTargetSizeVR", "vr", copyField<&CCfg::renderTargetSizeVR>, 10, 200, "%", 5),

        plain("checkForNewVersion", "general", copyField<&CCfg::checkForNewVersion>),
        plain("sendUsageStats", "general", copyField<&CCfg::sendUsageStats>),
        plain("ffmpegPath", "general", copyField<&CCfg::ffmpegPath>),
    };
    return all;
}

// A linear search that returns null for an unknown key; the callers below pass only keys that are
// in the table.
const Setting *find(const QString &key)
{
    for (const Setting &s : table()) {
        if (key == QLatin1String(s.key))
            return &s;
    }
    return nullptr;
}

// A stored value as it is (float precision, no forced decimals), with its unit.
QString stored(double value, const Setting &s)
{
    // With six significant digits, 0.5 prints as "0.5 s" and 1234.5678 as "1234.57 s".
    return QString::number(value, 'g', 6) + QLatin1Char(' ') + QLatin1String(s.unit);
}

QString bound(double value, const Setting &s)
{
    // Uses the setting's own decimals: a transitionTime bound of 20 prints as "20.0 s".
    return QString::number(value, 'f', s.decimals) + QLatin1Char(' ') + QLatin1String(s.unit);
}

// fix applies these key and value pairs in list order.
QVariantMap write(const char *key, const QVariant &value)
{
    return {{QStringLiteral("key"), QString::fromLatin1(key)}, {QStringLiteral("value"), value}};
}

QVariantMap fixOf(const QString &id, const QString &label, const QVariantList &writes)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("label"), label}, {QStringLiteral("writes"), writes}};
}

QVariantMap problemOf(const QString &message, const QVariantList &fixes)
{
    return {{QStringLiteral("message"), message}, {QStringLiteral("fixes"), fixes}};
}

// Only the render size view now in use is checked: with a width of 1920 pixels, the percentage is
// skipped and the width and height are checked.
bool inUse(const Setting &s, const CCfg &cfg)
{
    const QLatin1String key(s.key);
    if (key == QLatin1String("renderTargetSize"))
        return !CSettingRules::renderTargetFixed(cfg);
    if (key == QLatin1String("renderTargetWidth") || key == QLatin1String("renderTargetHeight"))
        return CSettingRules::renderTargetFixed(cfg);
    return true;
}

// A bare name is looked up in PATH, as the recording does.
bool programFound(const QString &program)
{
    // A name containing "/" must be an existing executable file.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

// Each page is kept once, at its first appearance in the table.
QStringList CSettingRules::pages()
{
    QStringList out;
    for (const Setting &s : table()) {
        if (!out.contains(QLatin1String(s.page)))
            out << QString::fromLatin1(s.page);
    }
    return out;
}

QStringList CSettingRules::keys(const QString &page)
{
    QStringList out;
    for (const Setting &s : table()) {
        if (page.isEmpty() || page == QLatin1String(s.page))
            out << QString::fromLatin1(s.key);
    }
    return out;
}

// The result is keyed by setting name and therefore sorted by key, not in the window's order.
QVariantMap CSettingRules::ranges()
{
    QVariantMap out;
    for (const Setting &s : table()) {
        if (s.numeric) {
            out.insert(QString::fromLatin1(s.key), QVariantMap{{QStringLiteral("from"), s.from},
                                                               {QStringLiteral("to"), s.to},
                                                               {QStringLiteral("step"), s.step},
                                                               {QStringLiteral("decimals"), s.decimals},
                                                               {QStringLiteral("unit"), QString::fromLatin1(s.unit)}});
        }
    }
    return out;
}

// A share of the window is at most a few times the window (a fraction); pixels are more.
bool CSettingRules::renderTargetFixed(const CCfg &cfg)
{
    // A share is stored as a fraction such as 1.0 in both components, while pixel sizes such as
    // 1920 are far above 10; either component above 10 counts as pixels.
    return cfg.renderTargetSizeX > 10 || cfg.renderTargetSizeY > 10;
}

void CSettingRules::resetToDefaults(CCfg *cfg, const QString &page)
{
    // The resets write the fields directly and bypass the view model's setters, so no change
    // signal is sent here.
    const CCfg defaults;
    for (const Setting &s : table()) {
        if (page.isEmpty() || page == QLatin1String(s.page))
            s.reset(cfg, defaults);
    }
}

QVariantMap CSettingRules::problems(const QObject *viewModel, const CCfg &cfg)
{
    QVariantMap out;
    for (const Setting &s : table()) {
        if (!s.numeric || !inUse(s, cfg))
            continue;
        // Read through the property so that the value is in the same units as the range, such as
        // percent instead of a fraction.
        const double value = viewModel->property(s.key).toDouble();
        if (value >= s.from && value <= s.to)
            continue;
        // A value below the range goes to its lowest bound, anything else to its highest: a
        // minSceneTime of 0.5 yields "Stored as 0.5 s" and a "nearest" fix that writes 1.
        const double nearest = value < s.from ? s.from : s.to;
        const QString message = value < s.from
            ? tr("Stored as %1, below the lowest value offered here (%2). The player uses the stored value.")
            : tr("Stored as %1, above the highest value offered here (%2). The player uses the stored value.");
        out.insert(QString::fromLatin1(s.key),
                   problemOf(message.arg(stored(value, s), bound(nearest, s)),
                             {fixOf(QStringLiteral("nearest"), tr("Set to %1").arg(bound(nearest, s)),
                                    {write(s.key, nearest)})}));
    }

    // The shortest time on a scene above the longest: the player cannot honour both.
    if (cfg.minSceneTime > cfg.maxSceneTime) {
        // Compares the raw fields in seconds. With a shortest time of 60 and a longest of 30,
        // "swap" writes 30 and 60, and the two "moveOther" fixes raise the longest to 60 or lower
        // the shortest to 30. A setting that already has a range problem keeps only that problem.
        const Setting &shortest = *find(QStringLiteral("minSceneTime"));
        const Setting &longest = *find(QStringLiteral("maxSceneTime"));
        const QVariantMap swap = fixOf(QStringLiteral("swap"), tr("Swap the two"),
                                       {write(shortest.key, cfg.maxSceneTime), write(longest.key, cfg.minSceneTime)});
        if (!out.contains(QLatin1String(shortest.key))) {
            out.insert(QLatin1String(shortest.key),
                       problemOf(tr("Longer than the longest time on a scene (%1).").arg(bound(cfg.maxSceneTime, longest)),
                                 {swap, fixOf(QStringLiteral("moveOther"),
                                              tr("Raise the longest to %1").arg(bound(cfg.minSceneTime, longest)),
                                              {write(longest.key, cfg.minSceneTime)})}));
        }
        if (!out.contains(QLatin1String(longest.key))) {
            out.insert(QLatin1String(longest.key),
                       problemOf(tr("Shorter than the shortest time on a scene (%1).").arg(bound(cfg.minSceneTime, shortest)),
                                 {swap, fixOf(QStringLiteral("moveOther"),
                                              tr("Lower the shortest to %1").arg(bound(cfg.maxSceneTime, shortest)),
                                              {write(shortest.key, cfg.maxSceneTime)})}));
        }
    }

    // The default is offered as a fix only when it differs from the stored program and can itself
    // be found.
    const QString program = viewModel->property("ffmpegPath").toString();
    if (!programFound(program)) {
        const QString message = program.trimmed().isEmpty()
            ? tr("No program named: recording a video in the Studio needs ffmpeg.")
            : tr("No program \"%1\" was found: recording a video in the Studio will fail.").arg(program);
        QVariantList fixes;
        if (program != CCfg().ffmpegPath && programFound(CCfg().ffmpegPath))
            fixes << fixOf(QStringLiteral("default"), tr("Use %1 from the system").arg(CCfg().ffmpegPath),
                           {write("ffmpegPath", CCfg().ffmpegPath)});
        out.insert(QStringLiteral("ffmpegPath"), problemOf(message, fixes));
    }
    return out;
}

bool CSettingRules::fix(QObject *viewModel, const CCfg &cfg, const QString &key, const QString &fixId)
{
    // Recomputed now, so only a fix that the current values would offer is applied.
    const QVariantList fixes = problems(viewModel, cfg).value(key).toMap().value(QStringLiteral("fixes")).toList();
    for (const QVariant &candidate : fixes) {
        const QVariantMap fix = candidate.toMap();
        if (fix.value(QStringLiteral("id")).toString() != fixId)
            continue;
        // Both values of a swap were fixed when the problem was built, so writing the first one
        // does not change the second.
        for (const QVariant &w : fix.value(QStringLiteral("writes")).toList()) {
            const QVariantMap one = w.toMap();
            viewModel->setProperty(one.value(QStringLiteral("key")).toString().toLatin1().constData(),
                                   one.value(QStringLiteral("value")));
        }
        // True once the fix is found; the return values of the property writes are not checked.
        return true;
    }
    return false;
}
