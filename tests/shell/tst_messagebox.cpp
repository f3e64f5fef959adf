// The message box: a real modal window on an X server, standard error without a display.

#include "shell/CMessageBox.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class TestMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dialogsDisabled_data();
    void dialogsDisabled();
    void realBoxWaitsUntilClosed_data();
    void realBoxWaitsUntilClosed();
};

// The real-dialog rows need the xcb platform. Both variables are cleared so the outer environment
// cannot switch dialogs off for the rows below.
void TestMessageBox::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    qunsetenv("VELMOR_NO_DIALOGS");
    qunsetenv("QT_QPA_PLATFORM");
}

// A null QByteArray means the variable is left unset. Only VELMOR_NO_DIALOGS=1 or the offscreen or
// minimal platform disables dialogs; "0" and xcb do not.
void TestMessageBox::dialogsDisabled_data()
{
    QTest::addColumn<QByteArray>("noDialogs");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("display") << QByteArray() << QByteArray() << false;
    QTest::newRow("VELMOR_NO_DIALOGS=1") << QByteArray("1") << QByteArray() << true;
    QTest::newRow("VELMOR_NO_DIALOGS=0") << QByteArray("0") << QByteArray() << false;
    QTest::newRow("offscreen") << QByteArray() << QByteArray("offscreen") << true;
    QTest::newRow("minimal") << QByteArray() << QByteArray("minimal") << true;
    QTest::newRow("xcb") << QByteArray() << QByteArray("xcb") << false;
}

void TestMessageBox::dialogsDisabled()
{
    QFETCH(QByteArray, noDialogs);
    QFETCH(QByteArray, platform);
    QFETCH(bool, disabled);
    if (!noDialogs.isNull())
        qputenv("VELMOR_NO_DIALOGS", noDialogs);
    if (!platform.isNull())
        qputenv("QT_QPA_PLATFORM", platform);
    // The result is taken before both variables are unset, and QCOMPARE comes only after that. A
    // failing row therefore cannot leak its setting into the next row.
    const bool result = CMessageBox::dialogsDisabled();
    qunsetenv("VELMOR_NO_DIALOGS");
    qunsetenv("QT_QPA_PLATFORM");
    QCOMPARE(result, disabled);
}

void TestMessageBox::realBoxWaitsUntilClosed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Return") << "return";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("click OK") << "click";
}

// information blocks in its own event loop. The two timers started beforehand are what act on the
// window from inside that loop.
void TestMessageBox::realBoxWaitsUntilClosed()
{
    QFETCH(QString, how);
    bool seen = false;
    bool wasModal = false;
    QTimer poll;
    poll.setInterval(20);
    // Every 20 ms this looks for the exposed window by title. It stops polling once found, so the
    // box is answered only once, then records its modality and closes it the way the row asks.
    connect(&poll, &QTimer::timeout, [&]() {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->title() != "Failed to init config" || !window->isExposed())
                continue;
            poll.stop();
            seen = true;
            wasModal = window->modality() == Qt::ApplicationModal;
            if (how == "return")
                QTest::keyClick(window, Qt::Key_Return);
            else if (how == "escape")
                QTest::keyClick(window, Qt::Key_Escape);
            else // the OK button sits in the bottom right corner
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(window->width() - 60, window->height() - 35));
        }
    });
    poll.start();
    // A fallback that closes every window after 20 seconds, so an unanswered box cannot hang the
    // run. If the timer is still active afterwards, the row's own key or click closed the box.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [&]() {
        for (QWindow *window : QGuiApplication::topLevelWindows())
            window->close();
    });
    giveUp.start(20000);

    CMessageBox::information("Failed to init config", "Failed to init config");
    QVERIFY(giveUp.isActive()); // closed by the user, not by the time-out
    QVERIFY(seen);
    QVERIFY(wasModal);
    // Once information has returned, no window with that title may remain.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        QVERIFY(window->title() != "Failed to init config");
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
