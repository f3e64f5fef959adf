// Playlists are edited by hand. Loading one never crashes, a failed load leaves the
// playlist as it was, and a loaded playlist saved and loaded again is the same playlist.

#include "engine/CPlaylist.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>

using FuzzSupport::require;

namespace {

// Everything a playlist holds, in the form its file takes.
QByteArray snapshot(CPlaylist &playlist)
{
    // Every call saves to the same scratch path and reads that file back whole, so two snapshots
    // compare equal exactly when the playlist writes out the same bytes. Unknown keys and entry
    // order therefore count in the comparison.
    const QString path = FuzzSupport::scratch() + QStringLiteral("snapshot.vxp");
    require(playlist.Save(path), "a playlist can be saved into the scratch folder");
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "a saved playlist can be read");
    return file.readAll();
}

// Sets a timeline flag, a record width, a music file and one layered entry, so a failed load that
// touched any of these would change the snapshot taken next.
void fillKnown(CPlaylist &playlist)
{
    playlist.m_timeline = true;
    playlist.m_recordWidth = 640;
    playlist.m_musicFile = QStringLiteral("/known/music.mp3");
    auto *entry = new CPlaylistEntry;
    entry->id = QStringLiteral("known");
    entry->file = QStringLiteral("/known/a.vxc;/known/b.vxc;");
    entry->duration = 7;
    entry->layered = true;
    playlist.m_standalone.append(entry);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::writeInput(QStringLiteral("input.vxp"), data, size);
    CPlaylist playlist;
    fillKnown(playlist);
    // Taken before Load, because the failed-load branch needs something to compare the playlist
    // against.
    const QByteArray before = snapshot(playlist);
    if (!playlist.Load(input)) {
        require(snapshot(playlist) == before, "a failed playlist load leaves the playlist unchanged");
        return 0;
    }
    const QByteArray saved = snapshot(playlist);
    CPlaylist reloaded;
    // The saved bytes go into a file of their own named saved.vxp. The file reloaded is read from
    // is then not the one snapshot(reloaded) saves to.
    require(reloaded.Load(FuzzSupport::writeInput(QStringLiteral("saved.vxp"),
                                                  reinterpret_cast<const uint8_t *>(saved.constData()),
                                                  size_t(saved.size()))),
            "a saved playlist loads again");
    // Checked apart from the byte comparison, so a lost entry still fails even when the input
    // excuses a byte difference below.
    require(reloaded.totalScenes() == playlist.totalScenes(), "a saved playlist keeps its entries");
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    // An input holding a key with a NUL character may load back differently, so byte equality is
    // only required when no such key is present.
    require(snapshot(reloaded) == saved || FuzzSupport::hasKeyWithNul(text),
            "a saved playlist loads with what it was saved with");
    return 0;
}
