#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QuaZip;

// Adds one member to a zip archive open for writing. Scene files are written both by the
// engine (when a scene's description changes) and by the scene fixtures, and both must
// give their members the same attributes.
class CZipMember
{
public:
    // Stores data as member name with time stamp time, readable by all and writable by
    // its owner; false when any part of it could not be written.
    static bool Write(QuaZip *zip, const QString &name, const QByteArray &data, const QDateTime &time);
};
