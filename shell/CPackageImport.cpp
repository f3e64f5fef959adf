/*
 * Imports a scene package by first loading it as a CScene to check it, then deriving the target
 * path from its complete base name. It copies the package with a QSaveFile, so nothing replaces
 * the target until the copy is committed. Each refusal goes through refuse(), which both fills
 * m_message and returns Refused, so every failing path leaves a message the user can read.
 */
#include "shell/CPackageImport.h"

#include "engine/CAppTypeQt.h"
#include "engine/CAtomicFile.h"
#include "engine/CPath.h"
#include "engine/CScene.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A free function in the anonymous namespace has no class tr(), so translations use the fixed
// context CPackageImport.
QString tr(const char *text)
{
    return QCoreApplication::translate("CPackageImport", text);
}

// Streams source into a new file at target that replaces nothing until all of it is there.
bool copyWhole(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) // a failed write then says why
        return CAtomicFile::Cancel(out, error);
    char buffer[64 * 1024];
    for (qint64 n; (n = in.read(buffer, sizeof buffer)) != 0;) {
        // read() returns 0 at end of file and a negative count on error; on error the unfinished
        // save is discarded before returning.
        if (n < 0) {
            *error = in.errorString();
            out.cancelWriting();
            return false;
        }
        if (!CAtomicFile::WriteAll(out, buffer, n))
            return CAtomicFile::Cancel(out, error);
    }
    return CAtomicFile::Commit(out, error);
}

} // namespace

CPackageImport::CPackageImport(const QString &package)
    : m_package(package)
{
}

QString CPackageImport::target() const
{
    // Example: Forest.v2.vxd gives Forest.v2, and so the target is the resolved userpath folder
    // scenes/Imported/Forest.v2.vxc.
    const QString name = QFileInfo(m_package).completeBaseName();
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return QString();
    return gApp->ResolvePath(CPath(QStringLiteral("[userpath]scenes/Imported"))) + QLatin1Char('/') + name
        + QStringLiteral(".vxc");
}

CPackageImport::Result CPackageImport::run()
{
    // Cleared first so that a second run() on the same object never shows the previous outcome.
    m_message.clear();
    CScene scene;
    if (!scene.Load(m_package, false))
        return refuse(tr("it is not a Velmor scene (a ZIP archive holding a scene.json object)"));
    const QString file = target();
    if (file.isEmpty())
        return refuse(tr("its file name gives the scene no name"));
    if (QFileInfo::exists(file)) {
        m_message = tr("The scene \"%1\" is already imported as %2; the existing file is kept.")
                        .arg(QFileInfo(m_package).fileName(), file);
        return AlreadyImported;
    }
    const QString folder = QFileInfo(file).path();
    if (!QDir().mkpath(folder))
        return refuse(tr("the folder %1 cannot be created").arg(folder));
    QString error;
    if (!copyWhole(m_package, file, &error))
        return refuse(tr("it could not be copied to %1: %2").arg(file, error));
    return Imported;
}

CPackageImport::Result CPackageImport::refuse(const QString &reason)
{
    m_message = tr("Could not import %1: %2.").arg(m_package, reason);
    return Refused;
}
