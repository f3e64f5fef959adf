#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Reading scene files back in tests, independently of the engine.
namespace SceneArchive {

// Every member of the ZIP archive at path, by name; empty when it is not an archive.
QMap<QString, QByteArray> members(const QString &path);

// The whole file's bytes; a null array when it cannot be read.
QByteArray bytes(const QString &path);

} // namespace SceneArchive
