// The class-by-name registry: every class an archive may name.
#include "chartobjects/Arrow.h"
#include "chartobjects/Border.h"
#include "chartobjects/Cell.h"
#include "chartobjects/ChartFont.h"
#include "chartobjects/ChartLibrary.h"
#include "chartobjects/ChartObject.h"
#include "chartobjects/ColorSet.h"
#include "chartobjects/Connector.h"
#include "chartobjects/Grid.h"
#include "chartobjects/Item.h"
#include "chartobjects/Line.h"
#include "chartobjects/Link.h"
#include "chartobjects/StyleSet.h"
#include "chartobjects/TreeItem.h"

#include <array>
#include <memory>

// Compares whole names, case included; an unknown name gives null, which the archive reader turns
// into a refusal.
const CChartClass* FindChartClass(std::string_view name)
{
    // The size is written out: one too small does not compile, and one too large leaves null
    // entries at the end for the loop to dereference.
    static const std::array<const CChartClass*, 13> classes = {
        &CLink::classRecord,       &CConnector::classRecord, &CItem::classRecord,     &CTreeItem::classRecord,
        &CStyleSet::classRecord,   &CFontSpec::classRecord,  &CColorSet::classRecord, &CGrid::classRecord,
        &CCell::classRecord,       &CArrow::classRecord,     &CLine::classRecord,     &CBorder::classRecord,
        &CBorderEdge::classRecord,
    };
    for (const CChartClass* cls : classes)
        if (name == cls->name)
            return cls;
    return nullptr;
}

namespace {

// The chain and the links the library made, freed when it is unloaded.
struct ChartLibraryAttachment
{
    // Each link has its own allocation, so the addresses in chain stay valid when this vector
    // grows.
    std::vector<std::unique_ptr<CChartLibraryLink>> links;
    std::vector<const CChartLibraryLink*> chain;

    const CChartLibraryLink* Add()
    {
        links.push_back(std::make_unique<CChartLibraryLink>(CChartLibraryLink{"chart", &FindChartClass}));
        chain.push_back(links.back().get());
        return links.back().get();
    }
};

ChartLibraryAttachment& Attachment()
{
    // Built on first use, so a caller that runs before this file's own initialiser still gets a
    // live chain.
    static ChartLibraryAttachment attachment;
    return attachment;
}

// Loading the library attaches it once.
[[maybe_unused]] const bool chartLibraryAttached = (Attachment().Add(), true);

} // namespace

const std::vector<const CChartLibraryLink*>& ChartLibraryChain()
{
    return Attachment().chain;
}

// Each call appends a further link without looking for an existing one, beside the one made at
// loading. The attachment keeps ownership of the link returned.
const CChartLibraryLink* InitChartWndExtDLL()
{
    return Attachment().Add();
}
