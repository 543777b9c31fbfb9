/*
 * Maps a model string to a new driver by a linear search over a fixed table. Each row pairs a
 * model name with a function that builds that family's driver. Several names share one builder,
 * and the first row whose name equals the string exactly wins.
 */
#include "Field.h"

#include "FieldFluke73XX.h"
#include "FieldFluke91XX.h"
#include "FieldObrixDry.h"
#include "FieldObrixTank.h"

namespace {

// One instance per driver type, so a row can hold a plain function pointer.
template <typename T> Field *make()
{
    return new T();
}

struct ModelRow
{
    const char *model;
    Field *(*create)();
};

// Every model of one row behaves alike: the model string does not reach the driver.
const ModelRow models[] = {
    { "FLUKE 914X", make<FieldFluke91XX> },
    { "FLUKE 917X", make<FieldFluke91XX> },
    { "FLUKE 9190", make<FieldFluke91XX> },
    { "FLUKE 914X-P", make<FieldFluke91XXP> },
    { "FLUKE 917X-P", make<FieldFluke91XXP> },
    { "OBRIX-B1", make<FieldObrixTank> },
    { "OBRIX-B2", make<FieldObrixTank> },
    { "OBRIX-B3", make<FieldObrixTank> },
    { "OBRIX-B4", make<FieldObrixTank> },
    { "OBRIX-B5", make<FieldObrixTank> },
    { "OBRIX-B1-R", make<FieldObrixTankR> },
    { "OBRIX-B2-R", make<FieldObrixTankR> },
    { "OBRIX-B3-R", make<FieldObrixTankR> },
    { "OBRIX-B4-R", make<FieldObrixTankR> },
    { "OBRIX-B5-R", make<FieldObrixTankR> },
    { "FENRA-D1", make<FieldObrixDry> },
    { "FENRA-D2", make<FieldObrixDry> },
    { "FENRA-D3", make<FieldObrixDry> },
    { "FENRA-D1-R", make<FieldObrixDryR> },
    { "FENRA-D2-R", make<FieldObrixDryR> },
    { "FENRA-D3-R", make<FieldObrixDryR> },
    { "FLUKE 7321", make<FieldFluke73XX> },
    { "FLUKE 7341", make<FieldFluke73XX> },
    { "FLUKE 6331", make<FieldFluke73XX> },
    { "FLUKE 7320", make<FieldFluke73XX> },
    { "FLUKE 7340", make<FieldFluke73XX> },
    { "FLUKE 7380", make<FieldFluke73XX> },
};

} // namespace

Field *newField(QString model)
{
    for (const ModelRow &row : models) {
        // Comparing a QString with a QLatin1String is case-sensitive, so "fluke 914x" matches no
        // row and the result is null.
        if (model == QLatin1String(row.model))
            return row.create();
    }
    return nullptr;
}
