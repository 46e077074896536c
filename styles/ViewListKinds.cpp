/*
 * Makes views from a kind number, an element name or an existing view; the first two share one
 * table, whose row order must match the numbering of CViewList's kinds.
 */
#include "styles/ViewListKinds.h"

#include "styles/NetworkViewStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/VOKViewStyle.h"

namespace {

struct SViewKind
{
    QStringView element;
    std::unique_ptr<CViewStyle> (*create)();
};

template <class Style> std::unique_ptr<CViewStyle> Create()
{
    return std::make_unique<Style>();
}

// By kind number.
const SViewKind kKinds[] = {
    {u"vok_view", &Create<CVOKViewStyle>},
    {u"nd_view", &Create<CNetworkViewStyle>},
    {u"ts_view", &Create<CTaskSheetViewStyle>},
};

} // namespace

std::unique_ptr<CViewStyle> CreateViewOfKind(int kind)
{
    // A number outside the table falls back to row 0, so both -1 and 3 make a tree chart instead
    // of indexing past its end.
    const bool known = kind >= 0 && kind < static_cast<int>(std::size(kKinds));
    return kKinds[known ? static_cast<std::size_t>(kind) : 0].create();
}

std::unique_ptr<CViewStyle> CreateViewOfElement(QStringView name)
{
    for (const SViewKind& kind : kKinds)
        if (kind.element == name)
            return kind.create();
    return nullptr;
}

std::unique_ptr<CViewStyle> CopyOfView(const CViewStyle& original)
{
    // A new object of the original's own class has its defaults; the
    // settings are copied over them.
    std::unique_ptr<CObject> object = original.GetRuntimeClass().CreateObject();
    auto* view = dynamic_cast<CViewStyle*>(object.get());
    if (view == nullptr)
        return nullptr;
    // Ownership moves only after the cast succeeded; on the early return above, object still
    // destroys whatever was created.
    object.release();
    std::unique_ptr<CViewStyle> copy(view);
    copy->CopyFrom(original);
    return copy;
}
