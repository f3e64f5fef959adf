// Velmor.Studio: the authoring program.

#include "shell/CProgramStartup.h"

namespace {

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
    // Filled in as the view-model classes land.
    void registerQmlTypes() override
    {
    }

    // Creates CMainViewModel without a parent and stores it in CMainViewModel::instance;
    // mainViewModelDestroyed() clears it again. Filled in when the class lands; until
    // then the Studio runs without a main view model.
    QObject *createMainViewModel() override
    {
        return nullptr;
    }

    void mainViewModelDestroyed() override
    {
    }

    // Scans the scene and playlist folders and hands the catalogue to the main view
    // model. Filled in when the catalogue loader lands.
    void loadCatalogue() override
    {
    }

    void storeActivePlaylist(QObject *) override
    {
    }
};

} // namespace

int main(int argc, char *argv[])
{
    CStudioStartup startup;
    return startup.run(argc, argv);
}
