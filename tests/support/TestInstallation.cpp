/*
 * Builds a throw-away installation in a temporary folder and points the program's path variables
 * at its app/ and user/ folders. The constructor saves the old values of the three variables, the
 * player trace one included, and the destructor puts them back or unsets them. installFakePlayer()
 * copies the fake player into app/ and sets the trace variable; playerStarts() then parses that
 * trace file line by line.
 */
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#ifndef VELMOR_FAKE_PLAYER
#error "VELMOR_FAKE_PLAYER must name the built fake player program"
#endif

namespace {

const char kAppVar[] = "VELMOR_APP_PATH";
const char kUserVar[] = "VELMOR_USER_PATH";
const char kTraceVar[] = "VELMOR_PLAYER_TRACE";

// Keeps whether the variable is set apart from its value, since a variable set to an empty value
// differs from an unset one.
void remember(const char *name, QByteArray *value, bool *had)
{
    *had = qEnvironmentVariableIsSet(name);
    *value = qgetenv(name);
}

void restore(const char *name, const QByteArray &value, bool had)
{
    if (had)
        qputenv(name, value);
    else
        qunsetenv(name);
}

} // namespace

TestInstallation::TestInstallation()
{
    remember(kAppVar, &m_oldApp, &m_hadApp);
    remember(kUserVar, &m_oldUser, &m_hadUser);
    remember(kTraceVar, &m_oldTrace, &m_hadTrace);
    // Without a temporary folder the variables stay untouched; the destructor then only writes
    // back what was already there.
    if (!m_dir.isValid())
        return;
    QDir(m_dir.path()).mkpath(QStringLiteral("app"));
    QDir(m_dir.path()).mkpath(QStringLiteral("user"));
    qputenv(kAppVar, QFile::encodeName(appPath()));
    qputenv(kUserVar, QFile::encodeName(userPath()));
}

TestInstallation::~TestInstallation()
{
    restore(kAppVar, m_oldApp, m_hadApp);
    restore(kUserVar, m_oldUser, m_hadUser);
    restore(kTraceVar, m_oldTrace, m_hadTrace);
}

bool TestInstallation::isValid() const
{
    return m_dir.isValid();
}

QString TestInstallation::root() const
{
    return m_dir.path();
}

QString TestInstallation::appPath() const
{
    return root() + QStringLiteral("/app/");
}

QString TestInstallation::userPath() const
{
    return root() + QStringLiteral("/user/");
}

QString TestInstallation::resolve(const QString &path) const
{
    // 9 and 10 are the lengths of the markers; "[userpath]scenes/a" becomes root +
    // "/user/scenes/a", as userPath() already ends with "/".
    if (path.startsWith(QLatin1String("[apppath]")))
        return appPath() + path.mid(9);
    if (path.startsWith(QLatin1String("[userpath]")))
        return userPath() + path.mid(10);
    return path;
}

QString TestInstallation::writeScene(const QString &path, const SceneRecipe &recipe) const
{
    QString target = resolve(path);
    if (target == path && QFileInfo(path).isRelative()) // neither [apppath] nor [userpath]
        target = root() + QLatin1Char('/') + path;
    // Removes doubled separators, such as "[apppath]/x" giving ".../app//x".
    target = QDir::cleanPath(target);
    if (!SceneFactory::write(target, recipe)) {
        qWarning("TestInstallation: cannot write the scene %s", qPrintable(target));
        return QString();
    }
    return target;
}

QString TestInstallation::installFakePlayer() const
{
    const QString player = appPath() + QStringLiteral("Velmor.exe");
    // QFile::copy() does not overwrite an existing file.
    QFile::remove(player);
    if (!QFile::copy(QStringLiteral(VELMOR_FAKE_PLAYER), player))
        qWarning("TestInstallation: cannot copy the fake player to %s", qPrintable(player));
    QFile::setPermissions(player, QFile::permissions(player) | QFileDevice::ExeOwner | QFileDevice::ExeUser
                                      | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    const QString trace = root() + QStringLiteral("/player-trace.jsonl");
    // Programs started from here on inherit this variable.
    qputenv(kTraceVar, QFile::encodeName(trace));
    return trace;
}

QList<QJsonObject> TestInstallation::playerStarts() const
{
    QList<QJsonObject> starts;
    QFile trace(QFile::decodeName(qgetenv(kTraceVar)));
    if (!trace.open(QIODevice::ReadOnly))
        return starts;
    // Lines that are not JSON objects, such as the empty piece after the last newline, are
    // skipped.
    const QList<QByteArray> lines = trace.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (doc.isObject())
            starts.append(doc.object());
    }
    return starts;
}
