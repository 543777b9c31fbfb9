#pragma once

#include "CollectionFlukeDaq.h"

// The Fluke 1586A: two module slots by default, and probe conversions of its own (thermocouple
// S, R and POLY coefficients, thermistor R(T), CVD and ITS-90 platinum curves).
class Collection1586A : public CollectionFlukeDaq
{
    Q_OBJECT

public:
    Collection1586A();

    static FlukeDaqModel model();

protected:
    QString message(Message which) const override;
};
