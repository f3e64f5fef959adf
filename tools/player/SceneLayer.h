#pragma once

#include <QImage>
#include <QString>

// One scene as the stand-in player shows it: its name, its type flags and its
// thumbnail. A scene file that is missing or unreadable still gives a layer (named
// after the file, with a generated picture), so a show never stops on a bad path.
struct SceneLayer
{
    QString path;      // resolved file path
    QString name;
    int flags = 0;     // the scene's type flag word
    bool found = false; // the scene file could be read
    QImage picture;

    // path must already be resolved ("[apppath]" / "[userpath]" replaced).
    static SceneLayer load(const QString &path);
};
