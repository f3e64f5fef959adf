// Qt Quick Test runner for the shared QML components (qml/common/qml) that carry logic;
// the test files beside it import the components from their source folder.

#include "catalogue/CTagViewModel.h"
#include "engine/CFileNameCodec.h"
#include "shell/CSceneImageProvider.h"
#include "tools/fixtures/SceneFactory.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    // The real tag view model, as the programs register it.
    void applicationAvailable()
    {
        qmlRegisterType<CTagViewModel>("Velmor", 1, 0, "TagViewModel");
        CFileNameCodec::install(); // as the programs do: file names that are not UTF-8 survive
    }

    // The real thumbnail provider, and scenes (1024 x 576 thumbnails) in folders whose
    // names URL handling would rewrite: sceneFixtures lists {tag, path}.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImageProvider(QStringLiteral("vxscene"), new CSceneImageProvider);
        QVariantList scenes;
        const QList<QPair<QString, QByteArray>> folders = {
            {QStringLiteral("percent, question mark, semicolon, space, accent"), QByteArray("100% a?b;c \xC3\xA9")},
            {QStringLiteral("percent followed by hex digits"), QByteArray("Mix %41%2F")},
            {QStringLiteral("hash"), QByteArray("Night #2")},
            {QStringLiteral("name that is not UTF-8"), QByteArray("caf\xE9 latin-1")},
            {QStringLiteral("plain"), QByteArray("plain")},
        };
        for (const auto &folder : folders) {
            const QString path = m_dir.filePath(QFile::decodeName(folder.second) + QStringLiteral("/Scene.vxc"));
            SceneRecipe recipe;
            recipe.thumbnailSize = QSize(1024, 576);
            if (!SceneFactory::write(path, recipe))
                qFatal("cannot write the scene %s", qPrintable(path));
            scenes.append(QVariantMap{{QStringLiteral("tag"), folder.first}, {QStringLiteral("path"), path}});
        }
        engine->rootContext()->setContextProperty(QStringLiteral("sceneFixtures"), scenes);
    }

private:
    QTemporaryDir m_dir;
};

QUICK_TEST_MAIN_WITH_SETUP(qmlcomponents, Setup)
#include "tst_qmlcomponents.moc"
