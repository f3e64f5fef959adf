// The QML host in-process: what its engine is set up with, and the order in which it
// tears down (the window before the engine that owns the main view model).

#include "shell/QtQuick2ApplicationViewer.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

class TestQmlHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void engineSetUp();
    void assetLookup_data();
    void assetLookup();
    void windowGoesBeforeEngineAndItsSingleton();
};

void TestQmlHost::engineSetUp()
{
    QtQuick2ApplicationViewer viewer;
    // Only <executable folder>/qt; the engine drops a folder that does not exist, as
    // this test program has none. Qt's own module folder must not be searched.
    const QStringList paths = viewer.engine()->importPathList();
    const QString own = QDir(QCoreApplication::applicationDirPath() + "/qt").canonicalPath();
    QVERIFY2(paths.isEmpty() || paths == QStringList(own), qPrintable(paths.join(", ")));
    QQmlEngine plain;
    QVERIFY(plain.importPathList().contains(QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath)));
    QVERIFY(viewer.engine()->imageProvider("vxscene"));
    QVERIFY(!viewer.window());
}

void TestQmlHost::assetLookup_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QString>("expected"); // relative to <root>/bin, or the argument
    QTest::newRow("both: the folder above wins") << true << true << "bin/../ui/main.qml";
    QTest::newRow("beside") << false << true << "bin/ui/main.qml";
    QTest::newRow("neither: unchanged") << false << false << "ui/main.qml";
}

void TestQmlHost::assetLookup()
{
    QFETCH(bool, above);
    QFETCH(bool, beside);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir dir(root.path());
    QVERIFY(dir.mkpath("bin"));
    if (above)
        QVERIFY(dir.mkpath("ui/main.qml")); // a folder counts like a file
    if (beside)
        QVERIFY(dir.mkpath("bin/ui/main.qml"));
    const QString result = QtQuick2ApplicationViewer::adjustPath("ui/main.qml", root.path() + "/bin");
    QCOMPARE(result, expected == "ui/main.qml" ? expected : root.path() + "/" + expected);
    // A resource URL never names a file.
    QCOMPARE(QtQuick2ApplicationViewer::adjustPath("qrc:/qml/Main.qml", root.path() + "/bin"),
             QString("qrc:/qml/Main.qml"));
}

void TestQmlHost::windowGoesBeforeEngineAndItsSingleton()
{
    static QPointer<QObject> singleton;
    qmlRegisterSingletonType<QObject>("HostTest", 1, 0, "Model", [](QQmlEngine *, QJSEngine *) -> QObject * {
        singleton = new QObject;
        singleton->setObjectName("model");
        return singleton;
    });
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString main = dir.filePath("Main.qml");
    QFile file(main);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport HostTest 1.0\n"
               "Window { title: Model.objectName }\n");
    file.close();

    auto *viewer = new QtQuick2ApplicationViewer;
    // This test program has no qt/ folder beside it; lend it Qt's own modules.
    viewer->engine()->addImportPath(QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath));
    viewer->loadMainFile(main); // an absolute path comes back unchanged from the lookup
    QVERIFY(viewer->window());
    QVERIFY(singleton);
    QCOMPARE(viewer->window()->title(), QString("Velmor v2.5.1"));

    bool singletonAliveWhenWindowWent = false;
    connect(viewer->window(), &QObject::destroyed, [&]() { singletonAliveWhenWindowWent = !singleton.isNull(); });
    delete viewer;
    QVERIFY(singletonAliveWhenWindowWent);
    QVERIFY(!singleton); // the engine destroyed it
}

int main(int argc, char **argv)
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    TestQmlHost test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qmlhost.moc"
