#include "BleLayer.h"

namespace BleLayer {

QString backendName()
{
    return QStringLiteral("none");
}

} // namespace BleLayer
