#pragma once

#include <QString>

class Criteria;

// The reference-thermometer driver for a model string (compared exactly), or null for a model
// without one. The caller owns the object and deletes it through the base.
Criteria *newCriteria(QString model);
