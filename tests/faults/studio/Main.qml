import QtQuick 2.12
import QtQuick.Window 2.12
import Velmor 1.0

Window {
    width: 320
    height: 200
    SaveLoop { viewModel: MainViewModel }
}
