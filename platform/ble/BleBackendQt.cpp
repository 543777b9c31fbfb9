#include "BleLayer.h"

#include <QBluetoothLocalDevice>

namespace BleLayer {

QString backendName()
{
    return QStringLiteral("QtBluetooth");
}

} // namespace BleLayer
