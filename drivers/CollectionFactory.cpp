/*
 * Maps a model name to a newly allocated driver object for that device.
 */
#include "CollectionFactory.h"

#include "Collection.h"
#include "Collection1586A.h"
#include "Collection2638A.h"
#include "CollectionLX30_HT.h"
#include "CollectionLX30_RM.h"
#include "CollectionLX30_TC.h"
#include "CollectionLX31.h"

// The whole text must match case for case, so "fluke 1586a" or a trailing space gives null; each
// call allocates a fresh driver.
Collection *newCollection(QString model)
{
    if (model == QLatin1String("Fluke 1586A"))
        return new Collection1586A;
    if (model == QLatin1String("Fluke 2638A"))
        return new Collection2638A;
    if (model == QLatin1String("LX30-TC"))
        return new CollectionLX30_TC;
    if (model == QLatin1String("LX31"))
        return new CollectionLX31;
    if (model == QLatin1String("LX30-RM"))
        return new CollectionLX30_RM;
    if (model == QLatin1String("LX30-HT"))
        return new CollectionLX30_HT;
    return nullptr;
}
