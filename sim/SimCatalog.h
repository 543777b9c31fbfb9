#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

namespace sim {

class Clock;
class Engine;

// What the command line hands to an instrument's factory.
struct CatalogOptions
{
    QMap<QString, QString> values; // --set key=value (for example address=5)
    Clock *clock = nullptr; // the shared simulated clock (never null)
};

struct CatalogEntry
{
    QString name; // what the command line takes: "echo", "line", ...
    QString description;
    std::function<std::unique_ptr<Engine>(const CatalogOptions &options)> make;
    // Who it says it is without options: the serial number or identification it gives when
    // asked (empty for an instrument that has none).
    QString identity;
};

// Every simulated instrument the command line can start, in listing order. Each simulated
// instrument family adds its entries in SimCatalog.cpp.
QList<CatalogEntry> catalog();
// The entry of that name (case-insensitive), or null.
const CatalogEntry *findInstrument(const QString &name);

} // namespace sim
