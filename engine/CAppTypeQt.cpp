#include "engine/CAppTypeQt.h"

#include "engine/CCfg.h"
#include "engine/CFileNameCodec.h"
#include "shell/CLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <execinfo.h>
#include <unistd.h>

CAppTypeQt *gApp = nullptr;

namespace {

const QString kAppToken = QStringLiteral("[apppath]");
const QString kUserToken = QStringLiteral("[userpath]");

// An absolute folder path with "/" separators and exactly one trailing "/".
CPath asFolder(const QString &path)
{
    QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return CPath(folder);
}

CPath folderFromEnvironment(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return asFolder(value.isEmpty() ? fallback : value);
}

} // namespace

CAppTypeQt::CAppTypeQt(CLog *log, const QString &logFileName)
    : m_cfg(new CCfg)
    , m_appPath(DefaultAppPath())
    , m_userPath(folderFromEnvironment(
          "VELMOR_USER_PATH",
          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Velmor")))
{
    CFileNameCodec::install(); // every file name, also one that is not UTF-8, names its file
    // The log file lives in [userpath], so the folder must exist before the log opens.
    const bool haveUserFolder = QDir().mkpath(m_userPath);
    m_cfgFilePath = m_userPath + QStringLiteral("config.json");
    if (log)
        log->Open(m_userPath + logFileName);
    if (!haveUserFolder)
        LogError(QStringLiteral("Cannot create the user data folder %1").arg(m_userPath));
}

QString CAppTypeQt::ExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

CPath CAppTypeQt::DefaultAppPath()
{
    return folderFromEnvironment("VELMOR_APP_PATH", ExecutableFolder());
}

CAppTypeQt::~CAppTypeQt()
{
    delete m_cfg;
    if (gApp == this)
        gApp = nullptr;
}

bool CAppTypeQt::Init()
{
    // A failure is reported by start-up ("Failed to init config"), not here.
    return m_cfg->Load(m_cfgFilePath);
}

CPath CAppTypeQt::GetAppPath() const
{
    return m_appPath;
}

CPath CAppTypeQt::GetUserPath() const
{
    return m_userPath;
}

CPath CAppTypeQt::ResolvePath(const CPath &path) const
{
    const QString *token = nullptr;
    const CPath *folder = nullptr;
    if (path.startsWith(kAppToken)) {
        token = &kAppToken;
        folder = &m_appPath;
    } else if (path.startsWith(kUserToken)) {
        token = &kUserToken;
        folder = &m_userPath;
    } else {
        return path;
    }
    return CPath(*folder + path.midRef(token->size()));
}

// ---- crash reporter ----

namespace {

const int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
const int kSignalCount = int(sizeof kFatalSignals / sizeof kFatalSignals[0]);
struct sigaction gPreviousActions[kSignalCount];
bool gCrashReporterInstalled = false;
// A stack overflow leaves no stack to run the handler on: give it its own.
char gAlternateStack[64 * 1024];

void writeText(const char *text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    ssize_t written = ::write(STDERR_FILENO, text, length);
    Q_UNUSED(written)
}

// Runs inside a signal handler: only async-signal-safe calls (write, backtrace_symbols_fd).
void onFatalSignal(int signal)
{
    writeText("\n*** Velmor: fatal signal ");
    char number[12];
    int n = 0;
    for (int value = signal; value > 0 && n < 11; value /= 10)
        number[n++] = char('0' + value % 10);
    for (int i = n - 1; i >= 0; --i) {
        char digit[2] = {number[i], 0};
        writeText(digit);
    }
    writeText(", backtrace:\n");
    void *frames[128];
    const int count = backtrace(frames, 128);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    writeText("*** end of backtrace\n");
    // The handler was installed with SA_RESETHAND: the signal now takes its default course.
    raise(signal);
}

} // namespace

void CAppTypeQt::InstallCrashreporter()
{
    if (gCrashReporterInstalled)
        return;
    // backtrace() loads libgcc on its first call, which must not happen inside the handler.
    void *warmUp[1];
    backtrace(warmUp, 1);

    stack_t stack = {};
    stack.ss_sp = gAlternateStack;
    stack.ss_size = sizeof gAlternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &action, &gPreviousActions[i]);
    gCrashReporterInstalled = true;
}

void CAppTypeQt::UninstallCrashreporter()
{
    if (!gCrashReporterInstalled)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &gPreviousActions[i], nullptr);
    gCrashReporterInstalled = false;
}
