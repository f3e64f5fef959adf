#pragma once

#include <QString>
#include <QStringList>

// A generated installation of scene files for the benchmarks: half of the scenes in the
// user's folder, half in the installation's, nested two levels deep, each a small archive
// like the demo's (scene.json and a 4 KB thumbnail). One installed scene in 97 carries the
// hidden flag, one scene in ten has no date.
//
// Generating 100,000 files takes minutes, so a catalogue is made once into a data folder
// (default: bench-data beside the benchmark programs; --data DIR elsewhere) and reused by
// every later run while its version mark is current. The benchmarks only ever write the
// playlists and the configuration under user/.
class BenchCatalogue
{
public:
    // The catalogue of count scenes under dataFolder, generated when missing or stale.
    // Ends the program with a message when the files cannot be written.
    BenchCatalogue(const QString &dataFolder, int count);

    int count() const { return m_count; }
    QString root() const { return m_root; }
    QString appPath() const { return m_root + QStringLiteral("/app"); }   // [apppath]
    QString userPath() const { return m_root + QStringLiteral("/user"); } // [userpath]

    // What the generator gave scene number i.
    QString sceneId(int i) const;
    QString scenePath(int i) const;
    static int sceneFlags(int i);
    static bool isUserScene(int i) { return i % 2 == 0; }
    // Whether scene i is listed: installed scenes with the hidden flag are not.
    static bool isListed(int i);

    // Points VELMOR_APP_PATH and VELMOR_USER_PATH at this catalogue.
    void useAsInstallation() const;

private:
    void generate() const;

    QString m_root;
    int m_count;
};

// The options every benchmark takes: --scenes N (default given), --runs R (default 5,
// at least 5), --data DIR, --large (the large catalogue, given count).
struct BenchOptions
{
    int scenes = 10000;
    int runs = 5;
    QString data;
    static BenchOptions parse(const QStringList &arguments, int defaultScenes, int largeScenes);
};
