/*
 * Passes the runtime class records of the style classes to the class registry, so that they can be
 * created by name.
 */
#include "styles/StyleClasses.h"

#include "styles/ArrowStyle.h"
#include "styles/BorderEdgeStyle.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/DependencyStyle.h"
#include "styles/FieldSet.h"
#include "styles/FontSet.h"
#include "styles/GridStyle.h"
#include "styles/GroupStyle.h"
#include "styles/ItemStyle.h"
#include "styles/LineStyle.h"
#include "styles/NetworkViewStyle.h"
#include "styles/SheetCellStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/TimebandStyle.h"
#include "styles/VOKViewStyle.h"

#include "platform/RuntimeClass.h"

void RegisterStyleClasses()
{
    // Only the classes listed here are registered by this function, so a new style class that is
    // to be created by name needs its record added. The array is local, but it holds the addresses
    // of static class members, which outlive the call.
    const CRuntimeClass* classes[] = {
        &CBorderEdgeStyle::kRuntimeClass, &CBorderStyle::kRuntimeClass,    &CArrowStyle::kRuntimeClass,
        &CLineStyle::kRuntimeClass,       &CConnectorStyle::kRuntimeClass, &CItemStyle::kRuntimeClass,
        &CCellStyle::kRuntimeClass,       &CGridStyle::kRuntimeClass,      &CFieldSet::kRuntimeClass,
        &CFontSet::kRuntimeClass,         &CDependencyStyle::kRuntimeClass, &CGroupStyle::kRuntimeClass,
        &CTimebandStyle::kRuntimeClass,   &CNetworkViewStyle::kRuntimeClass, &CVOKViewStyle::kRuntimeClass,
        &CSheetCellStyle::kRuntimeClass,  &CTaskSheetViewStyle::kRuntimeClass,
    };
    for (const CRuntimeClass* record : classes)
        RegisterRuntimeClass(*record);
}
