/*
 * Turns the player's argument list into a PlayerOptions value. Every known option is registered
 * with QCommandLineParser, the list is parsed once, and the fields are filled from what was set.
 * Numbers go through numberOr, so a missing or malformed value keeps the struct's default. Unknown
 * options do not fail the parse; they feed the mode fallback and the ignored list.
 */
#include "tools/player/PlayerOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

// Returns fallback when the option is absent or its text is not a number, so "--width abc" leaves
// the width at 1920.
double numberOr(const QCommandLineParser &parser, const QString &name, double fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const double value = parser.value(name).toDouble(&ok);
    return ok ? value : fallback;
}

} // namespace

PlayerOptions PlayerOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QStringList flags = {"s", "f", "v", "w", "rand"};
    for (const QString &flag : flags)
        parser.addOption(QCommandLineOption(flag));
    const QStringList valued = {"r", "scene", "width", "height", "rectime", "recfps", "rttscale", "music"};
    for (const QString &name : valued)
        parser.addOption(QCommandLineOption(name, QString(), name));

    // parse() reports unknown options as an error but still reads every known one.
    parser.parse(QStringList(QStringLiteral("Velmor.exe")) + arguments);

    PlayerOptions options;
    // The modes are tried in the fixed order s, f, v, w, not in command-line order: "-w -s" gives
    // the mode "s".
    for (const QString &mode : {QStringLiteral("s"), QStringLiteral("f"), QStringLiteral("v"), QStringLiteral("w")}) {
        if (parser.isSet(mode)) {
            options.mode = mode;
            break;
        }
    }
    const QStringList unknown = parser.unknownOptionNames();
    if (options.mode.isEmpty() && !unknown.isEmpty())
        options.mode = unknown.first();
    options.ignored = unknown + parser.positionalArguments();

    if (parser.isSet("r")) {
        options.action = Action::Record;
        options.recordFile = parser.value("r");
    }
    options.scene = parser.value("scene");
    options.width = numberOr(parser, "width", options.width);
    options.height = numberOr(parser, "height", options.height);
    options.recordSeconds = numberOr(parser, "rectime", options.recordSeconds);
    options.fps = numberOr(parser, "recfps", options.fps);
    options.renderScale = numberOr(parser, "rttscale", options.renderScale);
    options.music = parser.value("music");
    options.randomize = parser.isSet("rand");
    return options;
}
