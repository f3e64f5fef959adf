#pragma once

#include "engine/CPath.h"

#include <QObject>
#include <QString>

class CCfg;
class CLog;

// The engine application object. Knows the installation folder ([apppath]) and the
// user data folder ([userpath]), owns the configuration and opens the program's log.
//   [apppath]  = $VELMOR_APP_PATH, else the folder of the running executable
//   [userpath] = $VELMOR_USER_PATH, else the generic data location + "/Velmor"
// Both end with "/". The constructor creates [userpath] before it opens the log there.
class CAppTypeQt : public QObject
{
    Q_OBJECT
public:
    CAppTypeQt(CLog *log, const QString &logFileName);
    ~CAppTypeQt() override;

    // Loads [userpath]config.json into m_cfg. No file: defaults and true.
    // A file that cannot be read or parsed: false, and the file is left alone.
    virtual bool Init();

    CPath GetAppPath() const;  // with a trailing "/"
    // The folder of the running executable, symbolic links followed (a launcher link in
    // another folder names the real program's folder); usable before the application
    // object exists. No trailing "/".
    static QString ExecutableFolder();
    // The installation folder a new application object takes ($VELMOR_APP_PATH, else the
    // executable's folder), with a trailing "/"; for code that runs without one.
    static CPath DefaultAppPath();
    CPath GetUserPath() const; // with a trailing "/"
    // Replaces a leading "[apppath]" or "[userpath]" by that folder; other paths come back unchanged.
    CPath ResolvePath(const CPath &path) const;

    // A fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) writes a backtrace to standard
    // error and then ends the process by the same signal. Uninstall puts back the actions that
    // were in place before Install.
    static void InstallCrashreporter();
    static void UninstallCrashreporter();

    int m_appKind = 0;       // 291 Studio, 290 Configuration
    QString m_cfgFilePath;   // [userpath]config.json
    CCfg *m_cfg = nullptr;   // owned

private:
    CPath m_appPath;
    CPath m_userPath;
};

// The one engine application object of the process; set by start-up.
extern CAppTypeQt *gApp;
