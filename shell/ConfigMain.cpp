// Velmor.Config: the settings program.
//
// Starts like the Studio (CProgramStartup) with its own bundle, log, banner and
// application kind, and with a command line: "-i file" imports a scene package into the
// user's scene folder before the configuration is checked. When a window of class
// "VXClass" is open at that moment, the import brings it forward and the program ends
// without opening a window of its own.

#include "catalogue/CSceneViewModel.h"
#include "catalogue/CScenesFilterViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "config/CConfigViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CPath.h"
#include "models/QObjectListModel.h"
#include "playlists/CPlaylistViewModel.h"
#include "shell/CLog.h"
#include "shell/CMessageBox.h"
#include "shell/CPackageImport.h"
#include "shell/CProgramStartup.h"
#include "shell/CatalogueLoader.h"
#include "shell/WindowFinder.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>

#include <memory>

namespace {

class CConfigStartup : public CProgramStartup
{
public:
    CConfigStartup()
        : CProgramStartup({QStringLiteral("Velmor.Config.rcc"),
                           QStringLiteral("logconfig.txt"),
                           QStringLiteral("-------------------------- Starting Configuration v2.5.1.3 --------------------------"),
                           290})
    {
    }

protected:
    // The help option and "-i file". Asking for help or giving an unknown option ends the
    // program inside process(), as the parser does by itself (exit codes 0 and 1).
    int processCommandLine(QGuiApplication &application) override
    {
        m_parser = std::make_unique<QCommandLineParser>();
        m_parser->addHelpOption();
        m_importOption = std::make_unique<QCommandLineOption>(
            QStringList{QStringLiteral("i")},
            QStringLiteral(".vxd file to import into the user scenes directory"),
            QStringLiteral("file"));
        m_parser->addOption(*m_importOption);
        m_parser->process(application);
        return Continue;
    }

    int beforeConfigCheck() override
    {
        const QString package = m_parser->value(*m_importOption);
        if (package.isEmpty())
            return Continue;
        return importPackage(package);
    }

    // Module "Velmor" 1.0, in this order. There is no timeline in this program.
    void registerQmlTypes() override
    {
        const char *uri = "Velmor";
        qmlRegisterSingletonType<CConfigViewModel>(uri, 1, 0, "ConfigViewModel",
            [](QQmlEngine *, QJSEngine *) -> QObject * { return CConfigViewModel::instance; });
        qmlRegisterType<CSceneViewModel>(uri, 1, 0, "SceneViewModel");
        qmlRegisterType<CPlaylistViewModel>(uri, 1, 0, "PlaylistViewModel");
        qmlRegisterType<CTagViewModel>(uri, 1, 0, "TagViewModel");
        qmlRegisterType<CScenesFilterViewModel>(uri, 1, 0, "ScenesFilterViewModel");
        qmlRegisterType<QObjectListModel>(uri, 1, 0, "ObjectListModel");
    }

    QObject *createMainViewModel() override
    {
        CConfigViewModel::instance = new CConfigViewModel;
        return CConfigViewModel::instance;
    }

    void mainViewModelDestroyed() override
    {
        CConfigViewModel::instance = nullptr;
    }

    void loadCatalogue() override
    {
        CatalogueLoader::load(CConfigViewModel::instance);
    }

    void storeActivePlaylist(QObject *mainViewModel) override
    {
        if (auto *viewModel = qobject_cast<CConfigViewModel *>(mainViewModel))
            viewModel->storeActivePlaylist();
    }

    // The parser and its option go before the application object.
    void releaseProgramObjects() override
    {
        m_parser.reset();
        m_importOption.reset();
    }

private:
    // Copies the package into "[userpath]scenes/Imported" as <complete base name>.vxc after
    // checking it (CPackageImport). A missing package ends the program after a message,
    // without creating the folder; so does a package that is refused (exit code 1), with the
    // reason. A scene imported earlier under the name is kept, and the user told so. An open
    // "VXClass" window ends the program after being brought forward.
    int importPackage(const QString &package)
    {
        if (!QFileInfo::exists(package)) {
            CMessageBox::information(QStringLiteral("Velmor"),
                                     QStringLiteral("Unable to find the \"%1\" file to import").arg(package));
            return 0;
        }
        CPackageImport import(package);
        switch (import.run()) {
        case CPackageImport::Refused:
            LogError(import.message());
            CMessageBox::information(QStringLiteral("Velmor"), import.message());
            return 1;
        case CPackageImport::AlreadyImported:
            Log(import.message());
            CMessageBox::information(QStringLiteral("Velmor"), import.message());
            break;
        case CPackageImport::Imported:
            Log(QStringLiteral("Imported %1 as %2").arg(package, import.target()));
            break;
        }

        const quint32 window = WindowFinder::findByClass(QStringLiteral("VXClass"));
        if (window == 0)
            return Continue;
        WindowFinder::bringToFront(window);
        return 0;
    }

    std::unique_ptr<QCommandLineParser> m_parser;
    std::unique_ptr<QCommandLineOption> m_importOption;
};

} // namespace

int main(int argc, char *argv[])
{
    CConfigStartup startup;
    return startup.run(argc, argv);
}
