#pragma once

#include "CollectionFlukeDaq.h"

// The Fluke 2638A: three module slots, fixed probe curves (the unit takes only R0 of a
// platinum resistance thermometer).
class Collection2638A : public CollectionFlukeDaq
{
    Q_OBJECT

public:
    Collection2638A();

    static FlukeDaqModel model();

protected:
    QString message(Message which) const override;
};
