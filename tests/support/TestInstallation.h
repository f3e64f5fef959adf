#pragma once

#include "tools/fixtures/SceneFactory.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// A throw-away installation for tests: a temporary folder with "app/" ([apppath])
// and "user/" ([userpath]); VELMOR_APP_PATH and VELMOR_USER_PATH point at them for
// the life of the object (the old values come back afterwards).
class TestInstallation
{
public:
    TestInstallation();
    ~TestInstallation();

    bool isValid() const;
    QString root() const;      // the temporary folder, no trailing "/"
    QString appPath() const;   // with a trailing "/"
    QString userPath() const;  // with a trailing "/"

    // Replaces a leading "[apppath]" or "[userpath]" by appPath() or userPath(); other
    // paths come back unchanged.
    QString resolve(const QString &path) const;

    // Writes a scene file at path: absolute, starting with "[apppath]" or "[userpath]", or
    // relative to root(). Returns the absolute path, or an empty string when it cannot be written.
    QString writeScene(const QString &path, const SceneRecipe &recipe) const;

    // Puts a fake "Velmor.exe" into appPath() that records each start (working folder
    // and arguments) and exits at once; returns the path of its trace file.
    QString installFakePlayer() const;
    // The starts recorded so far: objects {"cwd": string, "args": [strings]}.
    QList<QJsonObject> playerStarts() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldApp, m_oldUser, m_oldTrace;
    bool m_hadApp = false, m_hadUser = false, m_hadTrace = false;
};
