/*
 * Maps a model string, compared exactly and case for case, to a new reference-thermometer driver;
 * the model checks run in turn and the first match builds the object.
 */
#include "CriteriaFactory.h"

#include "CriteriaFluke15XX.h"
#include "CriteriaRT55A.h"
#include "CriteriaVelqoRT90.h"

Criteria *newCriteria(QString model)
{
    if (model == QStringLiteral("FLUKE 1551") || model == QStringLiteral("FLUKE 1552"))
        return new CriteriaFluke155X();
    if (model == QStringLiteral("FLUKE 1523") || model == QStringLiteral("FLUKE 1524-1"))
        return new CriteriaFluke152X();
    if (model == QStringLiteral("FLUKE 1524-2"))
        return new CriteriaFluke152X_2();
    if (model == QStringLiteral("VELQO RT90A"))
        return new CriteriaVelqoRT90();
    if (model == QStringLiteral("VQ RT55A"))
        return new CriteriaRT55A();
    // Any other model string, the empty one included, gets null.
    return nullptr;
}
