#pragma once

#include "tests/playlists/PlaylistFixture.h"

#include "models/QQmlObjectListModel.h"
#include "playlists/CTimelineEntryViewModel.h"
#include "shell/CLog.h"
#include "studio/CMainViewModel.h"

#include <QFile>
#include <QStringList>
#include <memory>

// The Studio's main view model over a small catalogue, with a log whose lines the
// tests read back, and timeline playlists made to measure.
class RecordingFixture : public PlaylistFixture
{
public:
    RecordingFixture()
    {
        logFile = installation.root() + QStringLiteral("/recording-log.txt");
        log.Open(logFile);
        log.SetFlushEveryLine();
        background = addScene(QStringLiteral("Aurora.vxc"), QStringLiteral("id-aurora"), CScene::FlagBackground);
        foreground = addScene(QStringLiteral("Rings.vxc"), QStringLiteral("id-rings"), CScene::FlagForeground);
        main = std::make_unique<CMainViewModel>();
        main->setAllScenes(&catalogue);
        main->setPlaylists({});
    }

    // A loaded timeline playlist with one entry per duration (a background scene, then
    // layered entries) and the given recording settings; not yet active.
    CPlaylistViewModel *timelinePlaylist(const QString &name, const QList<int> &durations)
    {
        QFile::remove(playlistFile(name)); // a playlist of an earlier case must not load
        auto *playlist = new CPlaylistViewModel(playlistFile(name), name, true);
        playlist->setParent(&m_owner);
        playlist->loadScenes(&catalogue);
        for (int i = 0; i < durations.size(); ++i) {
            playlist->timelineInsertSceneAfter(i, background);
            if (i > 0)
                playlist->timelineSetScene(i, foreground);
            qobject_cast<CTimelineEntryViewModel *>(playlist->timeline()->get(i))->setDuration(durations.at(i));
        }
        playlist->updateSceneStartTimes();
        return playlist;
    }

    // The messages logged so far (without time stamps), errors marked "!ERROR! : ".
    QStringList logLines() const
    {
        QFile file(logFile);
        QStringList lines;
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QString &line : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'))) {
            const int stamp = line.indexOf(QStringLiteral(": ")); // after "yyyy-mm-dd hh:mm:ss.zzz"
            if (stamp >= 0)
                lines << line.mid(stamp + 2);
        }
        return lines;
    }

    CLog log;
    QString logFile;
    CSceneViewModel *background = nullptr;
    CSceneViewModel *foreground = nullptr;
    std::unique_ptr<CMainViewModel> main;

private:
    QObject m_owner; // the playlists made here
};
