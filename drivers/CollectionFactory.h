#pragma once

#include <QString>

class Collection;

// The driver of an acquisition device by its exact model string; null for any other text.
// The caller owns the object, closes it and deletes it through the base pointer.
Collection *newCollection(QString model);
