// Qt Quick Test runner for the shared QML components (qml/common/qml) that carry logic;
// the test files beside it import the components from their source folder.

#include "catalogue/CTagViewModel.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    // The real tag view model, as the programs register it.
    void applicationAvailable() { qmlRegisterType<CTagViewModel>("Velmor", 1, 0, "TagViewModel"); }
};

QUICK_TEST_MAIN_WITH_SETUP(qmlcomponents, Setup)
#include "tst_qmlcomponents.moc"
