#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

class CCfg;

// Keeps the program's settings in step with the configuration file while another program
// (the Studio and the Configuration program share one user folder) saves it: every setting
// this program has not changed itself takes the value on disk (CCfg::AdoptChangesOnDisk),
// and the main view model announces each of its setting properties whose value moved, so
// the window shows it.
//
// The file is written by atomic replacement, which ends a watch on the old file; the watch
// is set again after every change, and the folder is watched too, so that a file created
// or moved in is seen.
class CConfigWatcher : public QObject
{
    Q_OBJECT
public:
    CConfigWatcher(CCfg *configuration, const QString &filePath, QObject *mainViewModel,
                   QObject *parent = nullptr);

    // Takes over what the file holds now; called by the watch, public for the tests.
    void adoptChangesOnDisk();

private:
    struct Setting
    {
        int propertyIndex;
        QVariant value;
    };
    QVector<Setting> settingValues() const;
    void announceMoved(const QVector<Setting> &before) const;
    void arm();

    CCfg *m_configuration;
    QString m_filePath;
    QPointer<QObject> m_mainViewModel;
    QFileSystemWatcher m_watcher;
    QByteArray m_lastSeen; // the file's content at the last look: unchanged content is skipped
};
