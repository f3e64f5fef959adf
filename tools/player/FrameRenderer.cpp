/*
 * Draws one frame of a shot into a rectangle of the painter: black first, then the background,
 * foreground, post-processing and transition layers, each only when the shot has one, and the
 * caption last. Each layer's picture moves, scales or fades with the time in the shot through
 * sines and cosines. The whole frame runs between one save and restore, so the clip, render hint,
 * font and pen set here do not leak to the caller.
 */
#include "tools/player/FrameRenderer.h"

#include "tools/player/ShowProgram.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace {

// The rectangle that covers area with the picture's aspect ratio, scaled by zoom
// around a centre moved by (dx, dy) of the area's size.
QRectF coverRect(const QRect &area, const QSize &picture, double zoom, double dx, double dy)
{
    // For example, a 512 x 288 picture on a 1000 x 1000 area is scaled to 1778 x 1000 so it fills
    // the area, and then multiplied by zoom.
    QSizeF size = QSizeF(picture).scaled(area.size(), Qt::KeepAspectRatioByExpanding) * zoom;
    QPointF centre = QRectF(area).center() + QPointF(dx * area.width(), dy * area.height());
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

void FrameRenderer::render(QPainter &painter, const QRect &area, const Shot &shot, double timeInShot)
{
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::black);
    // Smooth scaling is used only below 1280 x 720 pixels: on for 640 x 360, off for 1920 x 1080.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, area.width() * area.height() < 1280 * 720);
    if (shot.background)
        drawBackground(painter, area, *shot.background, timeInShot);
    if (shot.foreground)
        drawForeground(painter, area, *shot.foreground, timeInShot);
    if (shot.postprocessing)
        drawPostprocessing(painter, area, *shot.postprocessing, timeInShot);
    if (shot.transition) {
        // A shot of zero seconds gets progress 1, so its transition is drawn whole instead of
        // dividing by zero.
        const double progress = shot.seconds > 0 ? timeInShot / shot.seconds : 1;
        drawTransition(painter, area, *shot.transition, progress);
    }
    drawCaption(painter, area, shot.title());
    painter.restore();
}

void FrameRenderer::drawBackground(QPainter &painter, const QRect &area, const SceneLayer &layer, double t)
{
    // The zoom swings between 1.02 and 1.18, and the centre drifts by at most 3% of the area each
    // way.
    const double zoom = 1.1 + 0.08 * qSin(t * 0.5);
    painter.drawImage(coverRect(area, layer.picture.size(), zoom, 0.03 * qSin(t * 0.7), 0.03 * qCos(t * 0.6)),
                      layer.picture);
}

void FrameRenderer::drawForeground(QPainter &painter, const QRect &area, const SceneLayer &layer, double t)
{
    const QSizeF size = QSizeF(layer.picture.size()).scaled(QSizeF(area.size()) * 0.5, Qt::KeepAspectRatio);
    const QPointF centre = QRectF(area).center()
        + QPointF(qCos(t * 1.3) * area.width() * 0.15, qSin(t * 1.3) * area.height() * 0.12);
    const QRectF target(centre - QPointF(size.width() / 2, size.height() / 2), size);
    QPainterPath frame;
    const double radius = std::min(size.width(), size.height()) * 0.08;
    frame.addRoundedRect(target, radius, radius);
    painter.save();
    // IntersectClip keeps the area clip set in render, so the rounded frame never draws outside
    // the area.
    painter.setClipPath(frame, Qt::IntersectClip);
    painter.setOpacity(0.92);
    painter.drawImage(target, layer.picture);
    painter.restore();
}

void FrameRenderer::drawPostprocessing(QPainter &painter, const QRect &area, const SceneLayer &layer, double t)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    // The opacity swings between 0.15 and 0.55.
    painter.setOpacity(0.35 + 0.2 * qSin(t * 2.1));
    painter.drawImage(coverRect(area, layer.picture.size(), 1.0, 0, 0), layer.picture);
    painter.restore();
}

void FrameRenderer::drawTransition(QPainter &painter, const QRect &area, const SceneLayer &layer, double progress)
{
    // Progress 0.25 on an area 800 wide at left 0 puts the edge at 200, so only the left quarter
    // shows the transition picture.
    const double edge = area.left() + area.width() * std::clamp(progress, 0.0, 1.0);
    painter.save();
    painter.setClipRect(QRectF(area.left(), area.top(), edge - area.left(), area.height()), Qt::IntersectClip);
    painter.drawImage(coverRect(area, layer.picture.size(), 1.0, 0, 0), layer.picture);
    painter.restore();
}

void FrameRenderer::drawCaption(QPainter &painter, const QRect &area, const QString &text)
{
    QFont font = painter.font();
    font.setPixelSize(std::max(9, area.height() / 24));
    painter.setFont(font);
    // On a 1280 x 720 area the text sits 32 pixels from the left edge and 18 from the bottom, in a
    // 30-pixel font.
    const QRect box = area.adjusted(area.width() / 40, 0, 0, -area.height() / 40);
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(box.translated(1, 1), Qt::AlignLeft | Qt::AlignBottom, text);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom, text);
}
