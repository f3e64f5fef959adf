// The X11 window search of the package import, against real windows on an X server of
// the test's own.
#include "shell/WindowFinder.h"
#include "tests/config/PrivateXServer.h"
#include "tests/config/VXClassWindowProcess.h"
#include "tests/config/XServerProbe.h"

#include <QCoreApplication>
#include <QtTest>

#include <memory>

class TestWindowFinder : public QObject
{
    Q_OBJECT

private:
    // A class of our own, so that windows of other tests on the same server never match.
    const QString m_class = QStringLiteral("VXFinderTest%1").arg(QCoreApplication::applicationPid());
    std::unique_ptr<PrivateXServer> m_server;
    // Held for the whole run: an X server resets when its last client leaves and refuses
    // connections for a moment, which would fail the next helper start.
    std::unique_ptr<XServerProbe> m_x;

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<PrivateXServer>();
        QVERIFY2(m_server->isRunning(), "needs Xvfb");
        m_x.reset(new XServerProbe);
        QVERIFY(m_x->isValid());
    }

    void findsAndBringsForward_data()
    {
        QTest::addColumn<QStringList>("placement");
        QTest::newRow("child of the root") << QStringList();
        QTest::newRow("inside a window manager frame") << QStringList{"--framed"};
        QTest::newRow("deep in frames, listed by the window manager") << QStringList{"--nested", "--client-list"};
        QTest::newRow("child of the root, listed by the window manager") << QStringList{"--client-list"};
    }

    void findsAndBringsForward()
    {
        QFETCH(QStringList, placement);
        const QStringList arguments = QStringList{QStringLiteral("--class"), m_class} + placement;
        VXClassWindowProcess helper(arguments);
        QVERIFY(helper.isRunning());
        const XServerProbe &x = *m_x;
        QVERIFY(x.stackingIndex(helper.window) < x.stackingIndex(helper.cover));
        QCOMPARE(x.focus(), helper.cover);

        const quint32 found = WindowFinder::findByClass(m_class);
        QCOMPARE(found, helper.window);
        QVERIFY(WindowFinder::bringToFront(found));

        QVERIFY(x.stackingIndex(helper.window) > x.stackingIndex(helper.cover));
        QCOMPARE(x.focus(), helper.window);
    }

    // Only the class part of WM_CLASS counts, compared exactly.
    void classIsMatchedExactly_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("lower case") << m_class.toLower();
        QTest::newRow("prefix") << m_class.left(m_class.size() - 1);
        QTest::newRow("instance name") << QStringLiteral("vxinstance");
        QTest::newRow("empty") << QString();
    }

    void classIsMatchedExactly()
    {
        QFETCH(QString, className);
        VXClassWindowProcess helper({QStringLiteral("--class"), m_class});
        QVERIFY(helper.isRunning());
        QCOMPARE(WindowFinder::findByClass(className), 0u);
    }

    void nothingWithoutDisplay()
    {
        VXClassWindowProcess helper({QStringLiteral("--class"), m_class});
        QVERIFY(helper.isRunning());
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        const quint32 found = WindowFinder::findByClass(m_class);
        const bool brought = WindowFinder::bringToFront(helper.window);
        qputenv("DISPLAY", display);
        QCOMPARE(found, 0u);
        QVERIFY(!brought);
    }

    void closedWindowIsNotBroughtForward()
    {
        quint32 window = 0;
        {
            VXClassWindowProcess helper({QStringLiteral("--class"), m_class});
            QVERIFY(helper.isRunning());
            window = helper.window;
        }
        QCOMPARE(WindowFinder::findByClass(m_class), 0u);
        QVERIFY(!WindowFinder::bringToFront(window));
    }
};

QTEST_GUILESS_MAIN(TestWindowFinder)
#include "tst_windowfinder.moc"
