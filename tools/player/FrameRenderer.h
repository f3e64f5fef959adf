#pragma once

#include <QRect>

class QPainter;
struct Shot;
struct SceneLayer;

// Draws one frame of a shot: the background slowly zooming and drifting, the
// foreground as a smaller picture circling over it, the post-processing scene
// blended over both with a pulsing strength, a transition as a wipe across the
// frame; the shown scenes' names in a corner.
class FrameRenderer
{
public:
    // timeInShot: seconds since the shot began; shot.seconds its length.
    static void render(QPainter &painter, const QRect &area, const Shot &shot, double timeInShot);

private:
    static void drawBackground(QPainter &painter, const QRect &area, const SceneLayer &layer, double t);
    static void drawForeground(QPainter &painter, const QRect &area, const SceneLayer &layer, double t);
    static void drawPostprocessing(QPainter &painter, const QRect &area, const SceneLayer &layer, double t);
    static void drawTransition(QPainter &painter, const QRect &area, const SceneLayer &layer, double progress);
    static void drawCaption(QPainter &painter, const QRect &area, const QString &text);
};
