#pragma once

#include <QString>
#include <QStringList>

// Channel labels as engineers type a probe's place, of a given length: ASCII words or Chinese
// characters, each label its own (its number near the front), the first of the ASCII ones a
// single word without a break, wider than any cell.
namespace LongLabels {

inline QStringList labels(int count, int length, bool chinese)
{
    QStringList found;
    for (int i = 0; i < count; ++i) {
        QString text;
        if (chinese) {
            while (text.size() < length)
                text += QStringLiteral("第%1层左后角靠近门封排水阀出口处冷点探头位置").arg(i + 1);
        } else if (i == 0) {
            while (text.size() < length)
                text += QStringLiteral("ShelfRearLeftCornerByTheDoorGasket");
        } else {
            while (text.size() < length)
                text += QStringLiteral("Shelf %1 rear left corner by the door gasket near the drain ")
                            .arg(i + 1);
        }
        found << text.left(length).trimmed();
    }
    return found;
}

} // namespace LongLabels
