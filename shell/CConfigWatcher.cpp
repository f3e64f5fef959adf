/*
 * Watches the configuration file and its folder. Every signal re-arms the file watch and rereads
 * the file. Identical bytes end the handling there. Otherwise the main view model's setting
 * properties are snapshotted, CCfg adopts the disk values, and each property whose value moved has
 * its notify signal emitted.
 */
#include "shell/CConfigWatcher.h"

#include "engine/CCfg.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaProperty>

namespace {

// Settings are shown through properties of plain value types; lists and objects are not
// settings.
bool isSettingType(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

CConfigWatcher::CConfigWatcher(CCfg *configuration, const QString &filePath, QObject *mainViewModel,
                               QObject *parent)
    : QObject(parent)
    , m_configuration(configuration)
    , m_filePath(filePath)
    , m_mainViewModel(mainViewModel)
    , m_lastSeen(fileContent(filePath))
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CConfigWatcher::adoptChangesOnDisk);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CConfigWatcher::adoptChangesOnDisk);
    m_watcher.addPath(QFileInfo(filePath).absolutePath());
    arm();
}

void CConfigWatcher::arm()
{
    // After a replacement the old watch follows the removed file: watch the new one.
    if (m_watcher.files().contains(m_filePath))
        m_watcher.removePath(m_filePath);
    if (QFileInfo::exists(m_filePath))
        m_watcher.addPath(m_filePath);
}

void CConfigWatcher::adoptChangesOnDisk()
{
    arm();
    const QByteArray content = fileContent(m_filePath);
    if (content == m_lastSeen || !m_configuration)
        return; // another file of the folder changed
    m_lastSeen = content;
    // The snapshot must come before adopting; afterwards the properties already report the new
    // values and nothing would appear to move.
    const QVector<Setting> before = settingValues();
    if (m_configuration->AdoptChangesOnDisk())
        announceMoved(before);
}

QVector<CConfigWatcher::Setting> CConfigWatcher::settingValues() const
{
    QVector<Setting> values;
    if (!m_mainViewModel)
        return values;
    const QMetaObject *meta = m_mainViewModel->metaObject();
    // Starting past QObject's own properties skips objectName; properties without a notify signal
    // are skipped because there is nothing to emit.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal() && isSettingType(property.userType()))
            values.append({i, property.read(m_mainViewModel)});
    }
    return values;
}

void CConfigWatcher::announceMoved(const QVector<Setting> &before) const
{
    if (!m_mainViewModel)
        return;
    for (const Setting &setting : before) {
        // The stored index is valid because it was read from the same object's meta-object.
        const QMetaProperty property = m_mainViewModel->metaObject()->property(setting.propertyIndex);
        const QVariant now = property.read(m_mainViewModel);
        if (now == setting.value)
            continue;
        const QMetaMethod notify = property.notifySignal();
        // A parameterless signal is invoked plainly; otherwise the new value is passed, typed by
        // the variant's type name, synchronously on this thread.
        if (notify.parameterCount() == 0)
            notify.invoke(m_mainViewModel, Qt::DirectConnection);
        else
            notify.invoke(m_mainViewModel, Qt::DirectConnection, QGenericArgument(now.typeName(), now.constData()));
    }
}
