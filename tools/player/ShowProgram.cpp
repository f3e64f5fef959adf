/*
 * Turns a scene argument into a looping list of timed shots and answers which shot is shown at a
 * given time. build picks one of three sources and leaves at least one shot, so shotAt needs build
 * to have run. The shots' slots point at SceneLayers cached by layer(), one per resolved path,
 * owned by m_layers so the pointers stay valid while the program lives.
 */
#include "tools/player/ShowProgram.h"

#include "engine/CPlaylist.h"
#include "engine/CScene.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cmath>

QString Shot::title() const
{
    QStringList names;
    // Names are listed transition first, then background, foreground and post-processing:
    // background "Aurora" with post-processing "Glow" gives "Aurora + Glow".
    for (const SceneLayer *slot : {transition, background, foreground, postprocessing}) {
        if (slot)
            names << slot->name;
    }
    return names.isEmpty() ? QStringLiteral("No scene") : names.join(QStringLiteral(" + "));
}

bool ShowProgram::build(const QString &sceneArgument, const Resolver &resolve, bool randomize, QString *error)
{
    m_resolve = resolve;
    m_shots.clear();
    bool ok = true;
    // A file's path may hold ";" too: an argument that names an existing file is that file.
    const bool layered = sceneArgument.contains(QLatin1Char(';')) && !QFileInfo(m_resolve(sceneArgument)).isFile();
    if (!layered && sceneArgument.endsWith(QLatin1String(".vxp"), Qt::CaseInsensitive))
        ok = addPlaylist(m_resolve(sceneArgument), randomize, error);
    else if (layered)
        m_shots << layeredShot(sceneArgument, kSceneSeconds);
    else if (!sceneArgument.isEmpty())
        m_shots << sceneShot(sceneArgument, kSceneSeconds);

    // An empty argument, or a playlist that gave no shots, still yields one blank shot of
    // kSceneSeconds, so shotAt has a shot to return.
    if (m_shots.isEmpty()) {
        Shot empty;
        empty.seconds = kSceneSeconds;
        m_shots << empty;
    }
    return ok;
}

double ShowProgram::totalSeconds() const
{
    double total = 0;
    for (const Shot &shot : m_shots)
        total += shot.seconds;
    return total;
}

const Shot &ShowProgram::shotAt(double t, double *timeInShot) const
{
    const double total = totalSeconds();
    // Negative times count as zero, and the time wraps around the total. With shots of 10 and 5
    // seconds, t = 27 becomes 12; that passes the first shot and lands 2 seconds into the second.
    double rest = total > 0 ? std::fmod(std::max(0.0, t), total) : 0;
    for (const Shot &shot : m_shots) {
        if (rest < shot.seconds) {
            *timeInShot = rest;
            return shot;
        }
        rest -= shot.seconds;
    }
    *timeInShot = 0;
    // Reached when no shot's span contains rest, for example when the total is zero; the last shot
    // is then shown from its start.
    return m_shots.last();
}

const SceneLayer *ShowProgram::layer(const QString &path)
{
    // Layers are keyed by the resolved path, so two spellings that resolve alike share one layer
    // and its loaded picture.
    const QString resolved = m_resolve(path);
    for (const auto &known : m_layers) {
        if (known->path == resolved)
            return known.get();
    }
    m_layers.push_back(std::make_unique<SceneLayer>(SceneLayer::load(resolved)));
    return m_layers.back().get();
}

Shot ShowProgram::sceneShot(const QString &path, double seconds)
{
    Shot shot;
    shot.seconds = seconds;
    const SceneLayer *scene = layer(path);
    // The first set type bit decides, as everywhere in Velmor; no bit: a standalone
    // scene, shown full frame like a background.
    if (scene->flags & CScene::FlagBackground)
        shot.background = scene;
    else if (scene->flags & CScene::FlagForeground)
        shot.foreground = scene;
    else if (scene->flags & CScene::FlagPostprocessing)
        shot.postprocessing = scene;
    else if (scene->flags & CScene::FlagTransition)
        shot.transition = scene;
    else
        shot.background = scene;
    return shot;
}

Shot ShowProgram::layeredShot(const QString &text, double seconds)
{
    Shot shot;
    shot.seconds = seconds;
    const QStringList fields = text.split(QLatin1Char(';'));
    const SceneLayer **layerSlots[] = {&shot.background, &shot.foreground, &shot.postprocessing};
    // Fields go by position to background, foreground and post-processing. Empty fields leave a
    // slot empty, and fields past the third are ignored: "sky.vxc;;glow.vxc" fills background and
    // post-processing.
    for (int i = 0; i < 3 && i < fields.size(); ++i) {
        if (!fields.at(i).isEmpty())
            *layerSlots[i] = layer(fields.at(i));
    }
    return shot;
}

bool ShowProgram::addPlaylist(const QString &path, bool randomize, QString *error)
{
    CPlaylist playlist;
    if (!playlist.Load(path)) {
        if (error)
            *error = QStringLiteral("Cannot read the playlist '%1'").arg(path);
        return false;
    }
    // A timeline plays only the standalone list, each entry for its own duration. A layered entry
    // is split like a layered scene text, and an entry with no file becomes a blank shot that
    // still takes its time.
    if (playlist.m_timeline) {
        for (const CPlaylistEntry *entry : qAsConst(playlist.m_standalone)) {
            if (!entry || entry->duration <= 0)
                continue; // an entry without time takes no place on the timeline
            if (entry->layered)
                m_shots << layeredShot(entry->file, entry->duration);
            else if (entry->file.isEmpty())
                m_shots << Shot{nullptr, nullptr, nullptr, nullptr, double(entry->duration)};
            else
                m_shots << sceneShot(entry->file, entry->duration);
        }
    } else {
        // A scene selection plays every entry of the five lists in this order, for kSceneSeconds
        // each. The slot comes from the scene's own flags, not from the list it was in.
        for (const auto *list : {&playlist.m_standalone, &playlist.m_background, &playlist.m_foreground,
                                 &playlist.m_postprocessing, &playlist.m_transition}) {
            for (const CPlaylistEntry *entry : *list) {
                if (entry && !entry->file.isEmpty())
                    m_shots << sceneShot(entry->file, kSceneSeconds);
            }
        }
    }
    // The shuffle covers only the playlist's shots, since build cleared the list before.
    if (randomize)
        std::shuffle(m_shots.begin(), m_shots.end(), *QRandomGenerator::global());
    return true;
}
