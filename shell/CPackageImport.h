#pragma once

#include <QString>

// Copies a scene package (.vxd) into the user's scene folder "[userpath]scenes/Imported"
// as <complete base name>.vxc, after checking what it copies:
// - the package must be a readable scene (a ZIP archive with a scene.json object);
// - its name must give a scene file name: not empty, and not hidden (".vxd" would give
//   the hidden ".vxc");
// - a scene file already there under that name is kept, never replaced;
// - the copy is written whole or not at all: a copy that fails (a read-only folder, a
//   full disk) leaves no partial file.
// message() says in the user's words what happened and why (empty after a plain import).
class CPackageImport
{
public:
    enum Result { Imported, AlreadyImported, Refused };

    explicit CPackageImport(const QString &package);

    Result run();
    QString message() const { return m_message; }
    // The file the package is copied to; empty when its name gives none.
    QString target() const;

private:
    Result refuse(const QString &reason);

    QString m_package;
    QString m_message;
};
