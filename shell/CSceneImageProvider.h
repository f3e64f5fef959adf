#pragma once

#include <QQuickImageProvider>

// Serves pictures stored inside scene files, for image URLs "image://vxscene/<id>" with
// id = scene file path + "#" + member name (usually "thumbnail.jpg").
//
// Every call opens the scene file afresh and keeps nothing, so the QML engine may call
// it from its image-loading thread and the GUI thread at once. The member is decoded as
// JPEG whatever its name says and comes back at its stored size (the requested size is
// not used).
//
// A scene file is untrusted input, and neither the ZIP library nor the image reader bound
// the memory they use. So a member is read with a hard cap on the bytes actually read
// (whatever size the archive declares), and a JPEG whose header declares more pixels
// than a thumbnail ever has is refused before it is decoded. Both count as a missing
// member: an empty image, `size` untouched.
class CSceneImageProvider : public QQuickImageProvider
{
public:
    static constexpr qint64 MaxMemberBytes = 16 * 1024 * 1024;
    static constexpr qint64 MaxPixels = 4096LL * 4096LL;

    CSceneImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The member's bytes, or a null array when the archive cannot be opened, has no such
    // member or the member holds more than MaxMemberBytes.
    static QByteArray readMember(const QString &archivePath, const QString &memberName);
};
