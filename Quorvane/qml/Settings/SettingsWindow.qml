import QtQuick
import Quorvane

Item {
    property SettingsWindowModel model
}
