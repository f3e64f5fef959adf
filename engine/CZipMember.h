#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QuaZip;

// Members of the zip archives that scene files are. Scene files are written both by the
// engine (when a scene's description changes) and by the scene fixtures, and both must
// give their members the same attributes; they are read by the engine and the thumbnail
// provider, which must not trust them.
class CZipMember
{
public:
    // An archive whose directory declares more members than this is not read: no scene
    // needs that many, and every lookup of a member walks the directory.
    static constexpr qint64 MaxMembers = 10000;

    // Stores data as member name with time stamp time, readable by all and writable by
    // its owner; false when any part of it could not be written.
    static bool Write(QuaZip *zip, const QString &name, const QByteArray &data, const QDateTime &time);

    // Opens zip (constructed with a path) for reading; false when it is not a ZIP
    // archive or declares more than MaxMembers members. The count is read from the
    // archive's end record, before any member is looked at; walking the members stops
    // there too, so it bounds every walk.
    static bool OpenForReading(QuaZip *zip);

    // Makes the member stored under exactly these name bytes the current one, stopping at
    // the first match; false when there is none. Names are compared as stored, without
    // decoding each one.
    static bool Find(QuaZip *zip, const QByteArray &name);

    // The current member's name as stored in the archive's directory (any bytes, NUL too).
    static QByteArray StoredName(QuaZip *zip);

    // Where the current member's stored (compressed) data lies in the archive file: its
    // first byte and its length as the directory gives it. False when the member's local
    // header cannot be read; the length is set all the same when the directory entry could.
    static bool DataRange(QuaZip *zip, qint64 *start, qint64 *length);

    // Why the current member cannot be copied as stored (empty when it can): encrypted, or
    // a name or comment holding a NUL byte, which the ZIP library writes as a C string.
    static QString CopyProblem(QuaZip *zip);

    // Copies the current member of source into target exactly as it is stored: the same
    // name bytes and the flag that says whether they are UTF-8 (a name in another code page
    // stays that code page), the compressed data, CRC and sizes, the time stamp, the
    // attributes and the system they belong to, the extra fields and the comment.
    // False when it cannot be copied (see CopyProblem) or a read or write failed.
    static bool CopyStored(QuaZip *source, QuaZip *target);
};
