/*
 * Builds the start-up catalogue from disk. Scene files found by walking two folder trees become
 * scene view models, sorted newest first by a seconds count taken from their creation date. The
 * user's playlist folder is created, seeded from the installation when it has no playlists, and
 * then listed. Tags are counted from the scenes into a map and turned into tag view models. The
 * calendar helpers in the anonymous namespace serve only dateKey.
 */
#include "shell/CatalogueLoader.h"

#include "engine/CAppTypeQt.h"
#include "engine/CPath.h"
#include "platform/Variant.h"
#include "shell/CUserNotices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Turns a bracketed folder token such as "[userpath]scenes" into a path through gApp, which must
// exist before any loader step runs.
QString resolve(const char *token)
{
    return gApp->ResolvePath(CPath(QString::fromLatin1(token)));
}

// Files and folders named "*.vxp" in any letter case, by name ignoring case.
QFileInfoList listPlaylists(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.vxp")},
                                      QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
qint64 daysFromCivil(qint64 year, unsigned month, unsigned day)
{
    // The year is counted from March, so February and its leap day fall at its end: January and
    // February count in the previous year, and March gets dayOfYear 0. Worked case, 1970-01-01:
    // year 1969, era 4, yearOfEra 369, dayOfYear (153*10+2)/5 = 306, dayOfEra 135080, and 4*146097
    // + 135080 - 719468 = 0.
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<qint64>(dayOfEra) - 719468;
}

bool isLeapYear(int year)
{
    // 2000 and 2024 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must lie in 1..12 or the table is read out of range; dateKey checks the month before
    // calling this.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

CatalogueLoader::Catalogue CatalogueLoader::build()
{
    Catalogue catalogue;
    const QStringList userFiles = findSceneFiles(resolve("[userpath]scenes"));
    const QStringList appFiles = findSceneFiles(resolve("[apppath]scenes"));
    catalogue.scenes = loadScenes(userFiles, appFiles);
    sortNewestFirst(catalogue.scenes);
    catalogue.playlists = loadPlaylists();
    catalogue.tags = makeTags(countTags(catalogue.scenes));
    return catalogue;
}

QStringList CatalogueLoader::findSceneFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only a regular file (or a link to one) can be a scene; a folder or a device named
        // "*.vxc" is not, and reading a device could block.
        if (path.endsWith(QLatin1String(".vxc"), Qt::CaseSensitive) && it.fileInfo().isFile())
            files.append(path);
    }
    return files;
}

QList<CSceneViewModel *> CatalogueLoader::loadScenes(const QStringList &userFiles, const QStringList &appFiles)
{
    QList<CSceneViewModel *> scenes;
    scenes.reserve(userFiles.size() + appFiles.size());
    // User scenes are all kept whatever their flags; an installed scene's view model has to be
    // built before its flag word can be read, and is deleted when hidden.
    for (const QString &file : userFiles)
        scenes.append(new CSceneViewModel(file, false));
    for (const QString &file : appFiles) {
        auto *scene = new CSceneViewModel(file, true);
        if (scene->scene().m_flags & CScene::FlagHidden) {
            delete scene; // hidden installed scene; the same file among the user's scenes stays
            continue;
        }
        scenes.append(scene);
    }
    return scenes;
}

qint64 CatalogueLoader::dateKey(const CSceneDate &date)
{
    // Tests run left to right, so the month is known to be 1..12 before daysInMonth indexes its
    // table; 2023-02-29 fails the day test and gives 0.
    if (date.year < 1601 || date.month < 1 || date.month > 12 || date.day < 1
        || date.day > daysInMonth(date.year, date.month) || date.hour > 23 || date.minute > 59
        || date.second > 59)
        return 0; // also the all-zero "no date"
    const qint64 days = daysFromCivil(date.year, date.month, date.day) - daysFromCivil(1601, 1, 1);
    // Example: 1601-01-02 01:00:00 gives 1 * 86400 + 3600 = 90000. Keys are never negative, so
    // undated scenes, at 0, sort last.
    return days * 86400 + date.hour * 3600 + date.minute * 60 + date.second;
}

void CatalogueLoader::sortNewestFirst(QList<CSceneViewModel *> &scenes)
{
    // The keys are worked out once per scene, not once per comparison.
    std::vector<std::pair<qint64, CSceneViewModel *>> keyed;
    keyed.reserve(scenes.size());
    for (CSceneViewModel *scene : qAsConst(scenes))
        keyed.emplace_back(dateKey(scene->scene().m_created), scene);
    // std::sort is not stable: scenes with equal keys, such as all undated ones, come out in no
    // set order.
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    for (int i = 0; i < scenes.size(); ++i)
        scenes[i] = keyed[i].second;
}

QList<CPlaylistViewModel *> CatalogueLoader::loadPlaylists()
{
    const QString userFolder = resolve("[userpath]playlists");
    QDir().mkpath(userFolder);
    QFileInfoList entries = listPlaylists(userFolder);
    // Seeding runs only while the folder holds no "*.vxp" entry, so deleted playlists come back
    // only once every one is gone.
    if (entries.isEmpty()) {
        // A copy that fails is skipped, and logged: the user would miss those playlists.
        for (const QFileInfo &seed : listPlaylists(resolve("[apppath]playlists"))) {
            QFile file(seed.filePath());
            const QString target = userFolder + QLatin1Char('/') + seed.fileName();
            if (!file.copy(target))
                CUserNotices::writeFailed(target, file.errorString());
        }
        entries = listPlaylists(userFolder);
    }

    QList<CPlaylistViewModel *> playlists;
    for (const QFileInfo &entry : qAsConst(entries)) {
        // Drops the four-character suffix in whatever case it was listed: "Evening.VXP" gives
        // "Evening".
        const QString name = entry.fileName().chopped(4);
#ifdef VELMOR_STUDIO
        playlists.append(new CPlaylistViewModel(entry.filePath(), name, false));
#else
        playlists.append(new CPlaylistViewModel(entry.filePath(), name));
#endif
    }
    return playlists;
}

QMap<QString, int> CatalogueLoader::countTags(const QList<CSceneViewModel *> &scenes)
{
    QMap<QString, int> counts;
    for (const CSceneViewModel *scene : scenes) {
        for (const QString &tag : scene->tags()) {
            // Reserved words are skipped only among a scene's own tags; its type name and "User"
            // are counted without that check.
            if (!CTagViewModel::isReservedWord(tag))
                ++counts[tag]; // a tag listed twice counts twice
        }
        ++counts[scene->type()];
        if (!scene->official())
            ++counts[QStringLiteral("User")];
        if (Variant::kStateTags && !scene->relicensingPossible())
            ++counts[QStringLiteral("NoRelicensing")];
    }
    if constexpr (Variant::kStateTags) {
        // Assigned, not added: with 10 scenes, Selected gets 12 and NotSelected 11, replacing any
        // count those names gathered above.
        counts[QStringLiteral("Selected")] = scenes.size() + 2;
        counts[QStringLiteral("NotSelected")] = scenes.size() + 1;
    }
    return counts;
}

QList<CTagViewModel *> CatalogueLoader::makeTags(const QMap<QString, int> &counts)
{
    QList<CTagViewModel *> tags;
    tags.reserve(counts.size());
    // QMap iterates in ascending key order, so unsorted tags come out in case-sensitive string
    // order.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        tags.append(new CTagViewModel(it.key(), static_cast<float>(it.value())));
    if constexpr (Variant::kTagsByScore) {
        // std::sort leaves tags with equal scores in no set order.
        std::sort(tags.begin(), tags.end(),
                  [](const CTagViewModel *a, const CTagViewModel *b) { return a->score() > b->score(); });
    }
    return tags;
}
