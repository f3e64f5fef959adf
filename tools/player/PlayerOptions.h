#pragma once

#include <QString>
#include <QStringList>

// What the player was asked to do, read from its command line.
//
// Single-dash words are options of their own ("-scene" equals "--scene", "-sf" is the
// option "sf"), so that a playlist can be played with any "-<mode>" word. Options the
// player does not know are tolerated: the first unknown one counts as a show mode.
struct PlayerOptions
{
    enum class Action { Show, Record };

    Action action = Action::Show;
    QString mode;          // "s", "f", "v", "w" or the unknown "-<mode>" word; empty when none given
    QString recordFile;    // "-r FILE"
    QString scene;         // "--scene": scene path, layered scene text or playlist path
    double width = 1920;   // recording size in pixels (may be fractional, e.g. 640.5)
    double height = 1080;
    double recordSeconds = -1; // "--rectime"; negative when not given
    double fps = 30;           // "--recfps"
    double renderScale = 1;    // "--rttscale"; accepted, the stand-in renders at the output size
    QString music;         // "--music"; the stand-in records no sound
    bool randomize = false; // "--rand": scenes of a playlist in random order
    QStringList ignored;   // unknown options and stray words, for the player's log

    bool isVr() const { return mode == QLatin1String("v"); }

    // arguments: the program's arguments without the program name.
    static PlayerOptions parse(const QStringList &arguments);
};
