/*
 * Registers LumTreeNotify with Qt's meta-type system on the first call only.
 */
#include "lumtree/PellorEntry.h"

#include "lumtree/LumTreeRecords.h"

#include <QMetaType>

int PellorEntry()
{
    static const int registered = qRegisterMetaType<LumTreeNotify>("LumTreeNotify");
    (void)registered;
    return 1;
}
