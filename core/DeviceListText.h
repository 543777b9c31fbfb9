#pragma once

#include <QString>

#include "Tool.h"

// How a device list names a registered acquisition device: its number, "_", its model and, when
// it has one, its serial number in brackets, so two units of one model are told apart. The text
// up to the model is what the lists always showed ("2_Fluke 2638A").
inline QString deviceListText(const Tool::Struct_AcquisitionDevice &device)
{
    QString text = QString::number(device.Number) + QLatin1Char('_') + device.Model;
    if (!device.SerialNumber.isEmpty())
        text += QStringLiteral(" (") + device.SerialNumber + QLatin1Char(')');
    return text;
}
