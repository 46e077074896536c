/*
 * Builds and tears down a tree of items with its cross links, then sizes, places and paints it.
 * Sizing measures the boxes against a scratch image, positioning lays the tree out from those
 * sizes and hands its extent to the window, and painting reads the rectangles left in the items.
 * SizeItems therefore has to run before PositionItems, and inserting an item calls neither.
 * Without a root, sizing, positioning and painting each return at once.
 */
#include "chart/TreeChartWnd.h"

#include "chart/BoxText.h"
#include "chart/PainterDC.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

CTreeChartWnd::CTreeChartWnd(QWidget* parent) : CChartWnd(parent)
{
    m_styles.Default();
    const int padding = m_styles.GetResolution() / 4;
    View().SetChartPadding({padding, padding});
}

CTreeChartWnd::~CTreeChartWnd() = default;

CTreeItem* CTreeChartWnd::InsertItem(const char* text, CTreeItem* parent, CTreeItem* after)
{
    if (!parent) {
        // The new root replaces the whole old tree.
        DeleteItem(nullptr);
        m_root = std::make_unique<CTreeItem>(text, nullptr);
        return m_root.get();
    }
    auto* item = new CTreeItem(text, parent->GetLock());
    parent->AddChildAfter(item, after);
    parent->SetOpenState(true);
    return item;
}

void CTreeChartWnd::DeleteItem(CTreeItem* item)
{
    if (!item)
        item = m_root.get();
    if (!item)
        return;
    // Null counts as outside the branch, so an unset current item, focus or link end needs no test
    // of its own. The checks walk live items and have to finish before the branch is freed.
    auto inBranch = [item](const CTreeItem* other) {
        return other && (other == item || other->IsDescendant(item));
    };
    if (inBranch(m_current))
        m_current = nullptr;
    if (inBranch(m_focus))
        m_focus = nullptr;
    std::erase_if(m_links, [&](const std::unique_ptr<CLink>& link) {
        return inBranch(link->From()) || inBranch(link->To());
    });
    if (item == m_root.get())
        m_root.reset();
    else
        delete item;
    update();
}

CLink* CTreeChartWnd::AddLink(CTreeItem* from, CTreeItem* to)
{
    m_links.push_back(std::make_unique<CLink>());
    m_links.back()->SetFrom(from);
    m_links.back()->SetTo(to);
    return m_links.back().get();
}

void CTreeChartWnd::SizeItems()
{
    if (!m_root)
        return;
    // Fonts are made in logical units: a plain image measures them as they are drawn.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // Declared after the image so that it is destroyed first; a QPainter must not outlive the
    // device it paints on.
    QPainter painter(&scratch);
    CPainterDC dc(painter, m_styles.GetResolution(), m_styles.GetResolution());
    m_styles.CreateFonts();
    m_styles.InitialiseFontHeights(dc);
    std::vector<CItem*> items;
    for (CTreeItem* item = m_root.get(); item; item = CTreeItem::TrueNext(item))
        items.push_back(item);
    // One call takes the whole tree, since boxes of one match group share the largest width and
    // height wherever they sit. Only after it are the sizes ready for BoxSizeSet.
    CItem::SetSizes(&dc, m_styles, items);
    for (CItem* item : items)
        static_cast<CTreeItem*>(item)->BoxSizeSet(m_styles);
}

void CTreeChartWnd::PositionItems()
{
    if (!m_root)
        return;
    CTreeItem::LayoutTree(*m_root, m_styles);
    SetChartRect(m_root->GetTreeSpacedExtent());
}

void CTreeChartWnd::DrawConnectors(CChartDC& dc, CTreeItem& item)
{
    if (item.GetAlignCodeP() == 4 || item.GetConnector().GetPath() == CConnector::NoPath ||
        !item.FindFirstChild())
        return;
    CTreeItem::ItemList children;
    int first[3];
    int last[3];
    item.SortChildren(children, first, last);
    const int orientation = m_styles.GetOrientation();
    const CChartRect& c = item.GetConnectSpacedExtent();
    const int stem = orientation == 0   ? c.bottom
                     : orientation == 1 ? c.top
                     : orientation == 2 ? c.right
                                        : c.left;
    item.GetConnector().Draw(dc, {0, 0}, m_styles, orientation, item.GetConnector().GetPath(), stem, {&item},
                             children);
}

void CTreeChartWnd::DrawBox(CChartDC& dc, const CTreeItem& item)
{
    const CBorder& border = item.GetBorder();
    const CColorSet& colours = m_styles.GetColorSet();
    const CChartRect& box = item.GetAlignmentRect();
    border.DrawShadow(dc, box, m_styles);
    border.DrawInterior(dc, box, m_styles);
    border.DrawEdge(dc, box, m_styles);
    const CFontSpec* font = m_styles.GetFont(0);
    if (font)
        dc.SelectFont(font);
    const std::vector<std::string_view> lines = BoxFieldLines(item.GetText(), 0);
    const int lineHeight = font ? font->GetHeight() : 0;
    int y = (box.top + box.bottom) / 2 - int(lines.size()) * lineHeight / 2;
    for (std::string_view line : lines) {
        dc.TextOut({(box.left + box.right) / 2, y}, line, 6, colours.GetColor(0, true));
        y += lineHeight;
    }
}

void CTreeChartWnd::DoDraw(CChartDC& dc, const CChartRect& rect)
{
    if (!m_root)
        return;
    // Connectors go first, then links, then boxes, so that a box covers the lines running under
    // it. Only the boxes are tested against rect.
    for (CTreeItem* item = m_root.get(); item; item = CTreeItem::FindNext(item))
        if (!item->IsNoDraw())
            DrawConnectors(dc, *item);
    for (const auto& link : m_links)
        link->Draw(dc, {0, 0}, m_styles);
    for (CTreeItem* item = m_root.get(); item; item = CTreeItem::FindNext(item)) {
        CChartRect claimed = item->GetBox();
        claimed.Unite(item->GetConnectorRect());
        CChartRect probe = rect;
        // One unit of slack lets a box that just touches rect pass the strict comparisons: with
        // rect.left at 100, a box ending at 100 is drawn, as 99 < 100.
        probe.Inflate(1, 1);
        const bool meets = claimed.left < probe.right && probe.left < claimed.right &&
                           claimed.top < probe.bottom && probe.top < claimed.bottom;
        if (meets && !item->IsNoDraw())
            DrawBox(dc, *item);
    }
}
