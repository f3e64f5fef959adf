/*
 * Builds a SceneLayer from a scene path. The scene file is loaded for its name and flags, and its
 * thumbnail is read from the archive. A generated gradient replaces any picture that cannot be
 * had.
 */
#include "tools/player/SceneLayer.h"

#include "engine/CScene.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>
#include <QLinearGradient>

#include <quazipfile.h>

namespace {

// Reads the archive member "thumbnail.jpg"; gives a null image when the member cannot be opened or
// does not decode as JPEG.
QImage readThumbnail(const QString &path)
{
    QuaZipFile member(path, QStringLiteral("thumbnail.jpg"));
    if (!member.open(QIODevice::ReadOnly))
        return QImage();
    return QImage::fromData(member.readAll(), "JPG");
}

// A stand-in picture for a scene without a readable thumbnail: a gradient whose
// colour follows the path, so different scenes stay distinguishable.
QImage generatedPicture(const QString &path)
{
    QImage image(256, 144, QImage::Format_RGB32);
    const QColor color = QColor::fromHsv(int(qHash(path) % 360), 160, 200);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, color.darker(300));
    gradient.setColorAt(1, color);
    painter.fillRect(image.rect(), gradient);
    return image;
}

} // namespace

SceneLayer SceneLayer::load(const QString &path)
{
    SceneLayer layer;
    layer.path = path;
    CScene scene;
    // An empty path is never loaded. When the scene is not found or has no name, the file's base
    // name is used: "dir/Aurora.vxc" gives "Aurora".
    layer.found = !path.isEmpty() && scene.Load(path, false);
    layer.name = layer.found && !scene.GetName().isEmpty() ? scene.GetName()
                                                           : QFileInfo(path).completeBaseName();
    layer.flags = layer.found ? scene.m_flags : 0;
    if (layer.found)
        layer.picture = readThumbnail(path);
    if (layer.picture.isNull())
        layer.picture = generatedPicture(path);
    layer.picture = layer.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return layer;
}
