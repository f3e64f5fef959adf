// Velmor.Studio: the authoring program.

#include "catalogue/CSceneViewModel.h"
#include "catalogue/CScenesFilterViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "models/QObjectListModel.h"
#include "playlists/CPlaylistViewModel.h"
#include "playlists/CTimelineEntryViewModel.h"
#include "shell/CProgramStartup.h"
#include "shell/CatalogueLoader.h"
#include "studio/CMainViewModel.h"

#include <QQmlEngine>

namespace {

// Supplies the Studio's pieces to CProgramStartup: its resource bundle, log file name and banner
// line, plus overrides that register the QML types, create and forget the main view model, load
// the catalogue and store the active playlist.
class CStudioStartup : public CProgramStartup
{
public:
    CStudioStartup()
        : CProgramStartup({QStringLiteral("Velmor.Studio.rcc"),
                           QStringLiteral("logstudio.txt"),
                           QStringLiteral("-------------------------- Starting Velmor Studio v2.5.1.3 --------------------------"),
                           291})
    {
    }

protected:
    // Module "Velmor" 1.0, in this order: MainViewModel (singleton returning the main
    // view model), SceneViewModel, PlaylistViewModel, TimelineEntryViewModel,
    // TagViewModel, ScenesFilterViewModel, ObjectListModel.
    void registerQmlTypes() override
    {
        const char *uri = "Velmor";
        // The callback reads CMainViewModel::instance when QML first asks for the singleton, not
        // at registration, so createMainViewModel must have set it by then.
        qmlRegisterSingletonType<CMainViewModel>(uri, 1, 0, "MainViewModel",
                                                 [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                     return CMainViewModel::instance;
                                                 });
        qmlRegisterType<CSceneViewModel>(uri, 1, 0, "SceneViewModel");
        qmlRegisterType<CPlaylistViewModel>(uri, 1, 0, "PlaylistViewModel");
        qmlRegisterType<CTimelineEntryViewModel>(uri, 1, 0, "TimelineEntryViewModel");
        qmlRegisterType<CTagViewModel>(uri, 1, 0, "TagViewModel");
        qmlRegisterType<CScenesFilterViewModel>(uri, 1, 0, "ScenesFilterViewModel");
        qmlRegisterType<QObjectListModel>(uri, 1, 0, "ObjectListModel");
    }

    // The QML engine takes the main view model over as the singleton and destroys it.
    QObject *createMainViewModel() override
    {
        CMainViewModel::instance = new CMainViewModel;
        return CMainViewModel::instance;
    }

    void mainViewModelDestroyed() override
    {
        // Cleared so the static no longer points at the destroyed view model.
        CMainViewModel::instance = nullptr;
    }

    void loadCatalogue() override
    {
        // Needs createMainViewModel to have run first: load hands the catalogue straight to the
        // instance.
        CatalogueLoader::load(CMainViewModel::instance);
    }

    void storeActivePlaylist(QObject *mainViewModel) override
    {
        // qobject_cast gives null for any other object, and then nothing is stored.
        if (auto *viewModel = qobject_cast<CMainViewModel *>(mainViewModel))
            viewModel->storeActivePlaylist();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    CStudioStartup startup;
    // The process exit code is whatever run returns.
    return startup.run(argc, argv);
}
