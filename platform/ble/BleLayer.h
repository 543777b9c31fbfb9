#pragma once

#include <QString>

// The Bluetooth LE layer below the byte link. Each program links exactly one backend.
namespace BleLayer {

// Name of the backend linked into this program ("QtBluetooth" or "none").
QString backendName();

} // namespace BleLayer
