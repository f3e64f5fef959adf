#pragma once

#include <QQuickImageProvider>

// Serves pictures stored inside scene files, for image URLs "image://vxscene/<id>" with
// id = scene file path + "#" + member name (usually "thumbnail.jpg").
//
// The QML side percent-encodes the path and the member name (every "%", "#", "?", ";",
// space and non-ASCII character), because URL handling rewrites what it does not expect:
// "%41" would arrive as "A", a "#" in a folder name would end the path. The id is split at
// its first literal "#" and each part percent-decoded here, so any path arrives unchanged,
// including one holding "#". Decoding is harmless for ids written without encoding as long
// as their path holds no "%" followed by two hex digits.
//
// Every call opens the scene file afresh and keeps nothing, so the QML engine may call
// it from its image-loading thread and the GUI thread at once. The member is decoded as
// JPEG whatever its name says.
//
// Size: with a requested size (an Image's sourceSize) the picture is decoded straight at
// the smallest size that covers the requested box with its aspect ratio kept, never
// larger than stored; the full-size picture is never made (the JPEG decoder scales while
// decoding). With one side of the request 0 the other decides; with no request the picture
// comes at its stored size. `size` gets the size of the image returned.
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

    // The member's bytes, or a null array when the archive cannot be opened, has more
    // members than CZipMember::MaxMembers, has no member stored under that name (as file-name
    // bytes, letter case counting) or the member holds more than MaxMemberBytes.
    static QByteArray readMember(const QString &archivePath, const QString &memberName);

    // The size a picture stored at `stored` is decoded at for `requested` (see above);
    // an invalid size means "as stored".
    static QSize decodeSize(const QSize &stored, const QSize &requested);

    // One part of an id (path or member name) as the QML side meant it: "%HH" sequences
    // become their bytes, which are read as a file name.
    static QString decodePart(const QString &part);
};
