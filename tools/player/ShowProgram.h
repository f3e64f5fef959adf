#pragma once

#include "tools/player/SceneLayer.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// One timed step of a show: a transition scene alone, or up to three scenes
// layered (background, foreground, post-processing). Null pointers are empty slots.
struct Shot
{
    const SceneLayer *background = nullptr;
    const SceneLayer *foreground = nullptr;
    const SceneLayer *postprocessing = nullptr;
    const SceneLayer *transition = nullptr;
    double seconds = 0;

    QString title() const; // the shown scenes' names, "Name + Name", or "No scene"
};

// What the player plays: the shots of a scene argument in order, looping.
//   - a scene file: one shot, the scene in the slot of its own type;
//   - a layered scene text "bg;fg;pp": one shot, the fields by position;
//   - a playlist (.vxp): a timeline playlist gives one shot per entry lasting the
//     entry's duration; a scene selection one shot per scene.
class ShowProgram
{
public:
    using Resolver = std::function<QString(const QString &)>;

    static constexpr double kSceneSeconds = 10; // a scene without a duration of its own

    // Builds the program of a scene argument. False (with error set) only when a
    // playlist file cannot be read; missing scene files become generated pictures.
    bool build(const QString &sceneArgument, const Resolver &resolve, bool randomize, QString *error);

    const QList<Shot> &shots() const { return m_shots; }
    double totalSeconds() const;
    // The shot shown at time t (looping) and the time into it.
    const Shot &shotAt(double t, double *timeInShot) const;

private:
    const SceneLayer *layer(const QString &path);
    Shot sceneShot(const QString &path, double seconds);
    Shot layeredShot(const QString &text, double seconds);
    bool addPlaylist(const QString &path, bool randomize, QString *error);

    Resolver m_resolve;
    std::vector<std::unique_ptr<SceneLayer>> m_layers; // stable addresses for the shots
    QList<Shot> m_shots;
};
