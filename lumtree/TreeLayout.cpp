/*
 * Lays out the shown tree along two axes, S across siblings and L across levels, turned into page
 * rectangles as each box is placed. One pass goes from children to parents: it groups a box's
 * children into blocks, sizes them and stores each child's place within its parent's branch. The
 * next goes from parents to children and adds these places up to corners. A partial pass repeats
 * this for changed boxes and their ancestors, reading the branches and rectangles of the last
 * pass, so a whole pass over the same tree must come first.
 */
#include "lumtree/TreeLayout.h"

#include "lumtree/Axes.h"
#include "lumtree/ChartLayout.h"
#include "lumtree/ItemStore.h"
#include "lumtree/LumTreeMessages.h"
#include "lumtree/StyleStore.h"

#include <algorithm>
#include <functional>
#include <span>
#include <unordered_map>

namespace {

using Sub = CLtTreeLayout::Branch;

// A run of children that stands as one piece: one child across the page,
// or a list of children along a stem.
struct Block {
    // 0 is a single child across; 1 puts the members after the stem along S, 2 before it, 3 on
    // alternate sides of it.
    int kind = 0;
    std::vector<int> members;
    std::vector<int> memberS; // inside the block
    std::vector<int> memberL;
    int w = 0;
    int h = 0;
    int stem = 0;
    int relS = 0;
};

int StemOffset(const LumTreeItem& f, int bs)
{
    // A negative stem is a percentage of the box, at most 100: -25 on a box of 200 gives 50. Other
    // values are chart units, held within the box.
    int offset = f.stem < 0 ? bs * std::min(-f.stem, 100) / 100 : f.stem;
    return std::clamp(offset, 0, bs);
}

int RowOffset(const LumTreeItem& f, int rowMax, int bl)
{
    // With the row's deepest box at 100 and this one at 60, centring gives 20 and the furthest
    // edge 40. An independent box ignores the row and takes its own offset, never a negative one.
    switch (f.alignMode) {
    case LTAM::BOXCENTRE:
    case LTAM::BRANCHCENTRE:
        return (rowMax - bl) / 2;
    case LTAM::BOXFURTHEST:
    case LTAM::BRANCHFURTHEST:
        return rowMax - bl;
    case LTAM::INDEPENDENT:
        return std::max(0, f.levelOffset);
    default:
        return 0;
    }
}

class CTreeLayouter
{
public:
    CTreeLayouter(const CLtItemStore& items, const CLtStyleStore& styles, CLtChartLayout& layout,
                  std::vector<Sub>& branches, QPoint shift)
        : m_items(items), m_styles(styles), m_layout(layout), m_sub(branches), m_shift(shift)
    {
        m_axes.orientation = styles.orientation;
        int h = std::max(0, styles.attrs.hSpacing);
        int v = std::max(0, styles.attrs.vSpacing);
        // The gap between siblings is the horizontal spacing when siblings run across the page and
        // the vertical one otherwise; the gap between levels takes the other.
        m_gapS = m_axes.Across() ? h : v;
        m_gapL = m_axes.Across() ? v : h;
    }

    void Run()
    {
        m_sub.assign(static_cast<size_t>(m_items.SlotCount()), Sub{});
        // Each branch's near corner; the boxes keep it, so it is not kept here.
        std::vector<int> absS(m_sub.size(), 0);
        std::vector<int> absL(m_sub.size(), 0);
        const std::vector<int>& order = m_layout.tree.Order();
        // Pre-order read backwards reaches children before their parent, whose size is made from
        // theirs.
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            LayOutBranch(*it);
        int cursor = 0;
        for (int root : m_layout.tree.Roots()) {
            absS[static_cast<size_t>(root)] = cursor;
            cursor += Sub_(root).w + m_gapS;
        }
        // In pre-order a parent's corner is final before its children's places are added to it.
        // Roots start at L 0, the initial value.
        for (int n : order)
            for (int c : m_layout.tree.ChildrenOf(n)) {
                absS[static_cast<size_t>(c)] = absS[static_cast<size_t>(n)] + Sub_(c).relS;
                absL[static_cast<size_t>(c)] = absL[static_cast<size_t>(n)] + Sub_(c).relL;
            }
        for (int n : order)
            PlaceBox(n, absS[static_cast<size_t>(n)], absL[static_cast<size_t>(n)]);
    }

    // The branches of the changed boxes and of their ancestors are laid out
    // again from the branches kept below them; every other branch keeps its
    // shape and at most moves whole, by as much as its top box moved.
    void RunAgain(const std::vector<int>& changed, const std::function<void(int)>& startShape,
                  std::vector<char>& marks, CLtTreeLayout::Moves& moves)
    {
        // The marks are all zero between calls, so only new slots need filling here.
        marks.resize(m_sub.size(), 0);
        std::vector<int> path;
        // The climb stops at a marked box because an earlier climb has already marked everything
        // above it. So each box enters the path once, even when it is listed twice or shares
        // ancestors with another.
        for (int c : changed)
            for (int n = c; n >= 0 && !marks[static_cast<size_t>(n)]; n = m_layout.tree.ParentOf(n)) {
                marks[static_cast<size_t>(n)] = 1;
                path.push_back(n);
            }
        // Children before their parents.
        std::sort(path.begin(), path.end(),
                  [this](int a, int b) { return m_layout.tree.DepthOf(a) > m_layout.tree.DepthOf(b); });
        for (int n : path) {
            // A box starts from the shape a whole pass would give it.
            startShape(n);
            // This also rewrites the places of children that are not on the path; their own size
            // and inner layout stay as stored.
            LayOutBranch(n);
        }
        // The new corners of the branches laid out again, parents first.
        std::unordered_map<int, QPoint> corners;
        int cursor = 0;
        for (int root : m_layout.tree.Roots()) {
            if (marks[static_cast<size_t>(root)]) {
                corners[root] = QPoint(cursor, 0);
            } else {
                // Roots differ from the last pass only along S. When an earlier root's branch
                // grows from 100 to 140, an unmarked root after it moves by 40.
                const int before = CornerOf(root).x();
                if (cursor != before)
                    MoveBranch(root, cursor - before, 0, moves.shifted);
            }
            cursor += Sub_(root).w + m_gapS;
        }
        // The path is sorted deepest first, so backwards it gives parents first. A marked box's
        // ancestors are all marked, so its corner has been stored by the root loop or by its
        // parent's turn before it is looked up.
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            const int n = *it;
            const QPoint corner = corners.at(n);
            for (int c : m_layout.tree.ChildrenOf(n)) {
                const QPoint to(corner.x() + Sub_(c).relS, corner.y() + Sub_(c).relL);
                if (marks[static_cast<size_t>(c)]) {
                    corners[c] = to;
                    continue;
                }
                // Read before the child is placed again, since the old corner comes from the box's
                // present rectangle.
                const QPoint from = CornerOf(c);
                if (to != from)
                    MoveBranch(c, to.x() - from.x(), to.y() - from.y(), moves.shifted);
                // Its stem follows its parent's new branch.
                PlaceBox(c, to.x(), to.y());
            }
            PlaceBox(n, corner.x(), corner.y());
            moves.redone.push_back(n);
        }
        // Only the path's marks are cleared, which keeps the cost to the boxes laid out again.
        for (int n : path)
            marks[static_cast<size_t>(n)] = 0;
    }

private:
    Sub& Sub_(int slot) { return m_sub[static_cast<size_t>(slot)]; }
    const LumTreeItem& Fields(int slot) const { return *m_items.Node(slot).fields; }

    void LayOutBranch(int n)
    {
        Sub& sub = Sub_(n);
        const CLtBoxShape& shape = m_layout.shapes[static_cast<size_t>(n)];
        // bs is the box's extent along the siblings and bl its extent along the levels. Both start
        // from the shape each time, since a stretched summary may widen bs below.
        sub.bs = m_axes.Across() ? shape.width : shape.height;
        sub.bl = m_axes.Across() ? shape.height : shape.width;
        const std::span<const int> children = m_layout.tree.ChildrenOf(n);
        if (children.empty()) {
            sub.w = sub.bs;
            sub.h = sub.bl;
            sub.boxS = 0;
            return;
        }
        MakeBlocks(children);
        // Taken after MakeBlocks, which may move the blocks as their list grows.
        const std::span<Block> blocks(m_blocks.data(), m_blockCount);
        // The deepest box among the children across, against which each of them is aligned in
        // SizeBlock; listed children have no part in it.
        int rowMax = 0;
        for (const Block& b : blocks)
            if (b.kind == 0)
                rowMax = std::max(rowMax, Sub_(b.members[0]).bl);
        for (Block& b : blocks)
            SizeBlock(b, rowMax);

        // Blocks side by side; the space before a box across counts before its block.
        int x = 0;
        // One point a block, where the parent lines up with it: the middle of a box across, or a
        // list's stem.
        std::vector<int>& anchors = m_anchors;
        anchors.clear();
        int firstBoxLeft = 0;
        int lastBoxRight = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            Block& b = blocks[i];
            if (i > 0)
                x += m_gapS;
            if (b.kind == 0)
                x += std::max(0, Fields(b.members[0]).siblingOffset);
            // The space added above lies outside the block but still widens the branch, even
            // before the first child.
            b.relS = x;
            if (b.kind == 0) {
                const Sub& m = Sub_(b.members[0]);
                anchors.push_back(x + m.boxS + m.bs / 2);
                if (i == 0)
                    firstBoxLeft = x + m.boxS;
                lastBoxRight = x + m.boxS + m.bs;
            } else {
                anchors.push_back(x + b.stem);
                if (i == 0)
                    firstBoxLeft = x + b.stem;
                lastBoxRight = x + b.stem;
            }
            x += b.w;
        }
        int childrenEnd = x;

        const LumTreeItem& f = Fields(n);
        int boxLeft;
        if (blocks.size() == 1 && blocks[0].kind != 0) {
            int kind = blocks[0].kind;
            // Over a single list the box is set so that its own stem point meets the list's stem:
            // measured from the near edge for kind 1, from the far edge for kind 2, and at the
            // middle for kind 3.
            int stemPoint = kind == 1 ? StemOffset(f, sub.bs) : kind == 2 ? sub.bs - StemOffset(f, sub.bs) : sub.bs / 2;
            boxLeft = anchors[0] - stemPoint;
        } else if (f.summaryAlign == LTSA::STRETCH) {
            // Stretching only widens. Over children spanning 0 to 500 a box of 200 becomes 500 at
            // 0, while a box of 600 keeps its size and is centred at -50.
            sub.bs = std::max(sub.bs, lastBoxRight - firstBoxLeft);
            boxLeft = (firstBoxLeft + lastBoxRight - sub.bs) / 2;
        } else {
            int anchor = f.summaryAlign == LTSA::FIRST  ? anchors.front()
                         : f.summaryAlign == LTSA::LAST ? anchors.back()
                                                        : (anchors.front() + anchors.back()) / 2;
            boxLeft = anchor - sub.bs / 2;
        }
        // Moves everything so that nothing begins before the branch's near corner. A box of 300
        // centred over one child of 100 has boxLeft -100: the shift of 100 puts the box at 0 and
        // the child at 100, and the branch is 300 wide.
        int shift = -std::min(boxLeft, 0);
        sub.boxS = boxLeft + shift;
        sub.w = std::max(boxLeft + sub.bs, childrenEnd) + shift;

        int bandAcross = sub.bl + m_gapL;
        // Lists begin at the box's own drop instead of the level gap, so the two sorts of block
        // may start at different levels under one parent.
        int bandList = sub.bl + std::max(0, f.drop);
        sub.h = sub.bl;
        for (const Block& b : blocks) {
            int band = b.kind == 0 ? bandAcross : bandList;
            sub.h = std::max(sub.h, band + b.h);
            for (size_t i = 0; i < b.members.size(); ++i) {
                Sub& m = Sub_(b.members[i]);
                // Measured from the branch's near corner, not from the box, which may stand
                // further along at boxS.
                m.relS = b.relS + shift + b.memberS[i];
                m.relL = band + b.memberL[i];
                m_layout.listKind[static_cast<size_t>(b.members[i])] = b.kind;
                m.stemRelS = b.relS + shift + b.stem;
            }
        }
    }

    // The blocks of a branch's children, into m_blocks[0, m_blockCount):
    // blocks and their lists are kept from branch to branch, so that laying
    // out a large chart does not allocate for every box.
    void MakeBlocks(std::span<const int> children)
    {
        m_blockCount = 0;
        // Kept as an index, since adding a block may move the others in memory.
        int collated = -1;
        for (int c : children) {
            const LumTreeItem& f = Fields(c);
            // A value outside the list arrangements counts as across.
            int kind = f.arrangement >= LTAR::STEMLEFT && f.arrangement <= LTAR::TWOCOLUMNS ? f.arrangement
                                                                                            : LTAR::ACROSS;
            if (kind == 0) {
                AddBlock(0).members.push_back(c);
            } else if (f.collate == 1 && m_layout.tree.ChildrenOf(c).empty()) {
                // Collated children without shown children of their own share one block, standing
                // where the first of them came and taking its kind. With A and C collated and B
                // across between them, the blocks are A with C, then B.
                if (collated < 0) {
                    collated = static_cast<int>(m_blockCount);
                    AddBlock(kind);
                }
                m_blocks[static_cast<size_t>(collated)].members.push_back(c);
            } else if (m_blockCount > 0 && m_blocks[m_blockCount - 1].kind == kind &&
                       static_cast<int>(m_blockCount) - 1 != collated) {
                // Neighbouring children of one kind share a stem. The collated block is left out,
                // so a child that is not collated starts a list of its own after it.
                m_blocks[m_blockCount - 1].members.push_back(c);
            } else {
                AddBlock(kind).members.push_back(c);
            }
        }
    }

    Block& AddBlock(int kind)
    {
        // Only the first m_blockCount blocks belong to the present branch; those beyond are left
        // from earlier ones, so their lists must be emptied before use. The reference returned
        // holds until the next block is added.
        if (m_blockCount == m_blocks.size())
            m_blocks.emplace_back();
        Block& b = m_blocks[m_blockCount++];
        b.kind = kind;
        b.members.clear();
        b.memberS.clear();
        b.memberL.clear();
        b.w = b.h = b.stem = b.relS = 0;
        return b;
    }

    void SizeBlock(Block& b, int rowMax)
    {
        b.memberS.assign(b.members.size(), 0);
        b.memberL.assign(b.members.size(), 0);
        if (b.kind == 0) {
            const Sub& m = Sub_(b.members[0]);
            int offset = RowOffset(Fields(b.members[0]), rowMax, m.bl);
            b.memberL[0] = offset;
            b.w = m.w;
            // The alignment offset counts in the height, so a box moved down its row still lies
            // within its parent's branch.
            b.h = m.h + offset;
            return;
        }
        // A listed box's siblings lie along the list, so the list is its
        // sibling axis: the space before the box (its sibling-axis offset)
        // stands between it and the box above, and its level-axis offset
        // (while aligned) moves it away from the stem, beyond half a gap.
        auto indent = [&](int c) {
            const LumTreeItem& f = Fields(c);
            return m_gapS / 2 + (f.alignMode == LTAM::INDEPENDENT ? std::max(0, f.levelOffset) : 0);
        };
        auto along = [&](int c) { return std::max(0, Fields(c).siblingOffset); };
        if (b.kind == 3) {
            int leftW = 0;
            int rightW = 0;
            // Members alternate, even ones before the stem and odd ones after it. The widest
            // member with its indent sets each column's width, and the stem needs leftW before any
            // member can be placed.
            for (size_t i = 0; i < b.members.size(); ++i) {
                int c = b.members[i];
                (i % 2 == 0 ? leftW : rightW) = std::max(i % 2 == 0 ? leftW : rightW, indent(c) + Sub_(c).w);
            }
            int l = 0;
            for (size_t i = 0; i < b.members.size(); i += 2) {
                int rowH = 0;
                for (size_t j = i; j < std::min(i + 2, b.members.size()); ++j) {
                    int c = b.members[j];
                    // A member on the left ends its indent short of the stem, and one on the right
                    // begins its indent beyond it.
                    b.memberS[j] = j % 2 == 0 ? leftW - indent(c) - Sub_(c).w : leftW + indent(c);
                    b.memberL[j] = l + along(c);
                    // The taller of the pair, with the space before it, sets where the next row
                    // starts. A last member without a partner makes a row alone.
                    rowH = std::max(rowH, along(c) + Sub_(c).h);
                }
                l += rowH;
            }
            b.stem = leftW;
            b.w = leftW + rightW;
            b.h = l;
            return;
        }
        int w = 0;
        for (int c : b.members)
            w = std::max(w, indent(c) + Sub_(c).w);
        int l = 0;
        for (size_t i = 0; i < b.members.size(); ++i) {
            int c = b.members[i];
            // Kind 2 mirrors kind 1. With a gap of 20 and branches of 100 and 60, w is 110: kind 1
            // starts both at 10, while kind 2 starts them at 0 and 40, so that both end 10 before
            // the stem at 110.
            b.memberS[i] = b.kind == 1 ? indent(c) : w - indent(c) - Sub_(c).w;
            // The box's own offset is the only space between listed members; no chart gap is
            // added.
            l += along(c);
            b.memberL[i] = l;
            l += Sub_(c).h;
        }
        b.stem = b.kind == 1 ? 0 : w;
        b.w = w;
        b.h = l;
    }

    // A branch and everything in it moved by (dS, dL) without changing inside.
    void MoveBranch(int top, int dS, int dL, std::vector<std::pair<int, QPoint>>& shifted)
    {
        // The stored branches hold relative places, so only the rectangles change. Stem offsets
        // within the branch stay too, being measured from each parent's box, which moves along.
        const QPoint by = m_axes.ToPhysical(dS, dL);
        std::vector<int>& stack = m_stack;
        stack.assign(1, top);
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            const size_t i = static_cast<size_t>(n);
            m_layout.body[i].translate(by);
            shifted.emplace_back(n, by);
            const std::span<const int> children = m_layout.tree.ChildrenOf(n);
            stack.insert(stack.end(), children.begin(), children.end());
        }
    }

    // A branch's near corner (s, l) as its box stands, from the last pass.
    QPoint CornerOf(int n)
    {
        int s = 0, l = 0, bs = 0, bl = 0;
        // Undoes PlaceBox: the shift comes off first, then boxS. The stored boxS must still be the
        // one the box was placed with, so this is for branches not laid out again.
        m_axes.ToLogical(m_layout.body[static_cast<size_t>(n)].translated(-m_shift), s, l, bs, bl);
        return QPoint(s - Sub_(n).boxS, l);
    }

    // Places a box whose branch's near corner is (absS, absL).
    void PlaceBox(int n, int absS, int absL)
    {
        const Sub& sub = Sub_(n);
        size_t s = static_cast<size_t>(n);
        m_layout.body[s] = m_axes.ToPhysical(absS + sub.boxS, absL, sub.bs, sub.bl).translated(m_shift);
        m_layout.shown[s] = 1;
        int parent = m_layout.tree.ParentOf(n);
        // Turns the stem's place from the parent's branch into an offset from the parent's box. It
        // reads the parent's boxS, so the parent must have been laid out first; a root has no
        // stem.
        m_layout.stemOffset[s] = parent < 0 ? 0 : sub.stemRelS - Sub_(parent).boxS;
        const CLtBoxGrid& grid = m_styles.GridForKind(Fields(n).boxKind);
        // The grid is stretched by width and height, so the extents swap when siblings run down
        // the page.
        if (m_axes.Across())
            m_layout.Stretch(n, grid, sub.bs, sub.bl);
        else
            m_layout.Stretch(n, grid, sub.bl, sub.bs);
    }

    const CLtItemStore& m_items;
    const CLtStyleStore& m_styles;
    CLtChartLayout& m_layout;
    CLtAxes m_axes;
    int m_gapS = 0;
    int m_gapL = 0;
    std::vector<Sub>& m_sub;
    QPoint m_shift;
    std::vector<Block> m_blocks; // scratch of MakeBlocks
    size_t m_blockCount = 0;
    std::vector<int> m_anchors; // scratch of LayOutBranch
    std::vector<int> m_stack;   // scratch of MoveBranch
};

} // namespace

void CLtTreeLayout::LayOut(const CLtItemStore& items, const CLtStyleStore& styles, CLtChartLayout& layout)
{
    // A whole pass places the boxes without a shift, whereas a partial one reuses the shift held
    // here, so that its new rectangles line up with those kept.
    m_shift = QPoint();
    CTreeLayouter layouter(items, styles, layout, m_branches, m_shift);
    layouter.Run();
    m_valid = true;
}

void CLtTreeLayout::LayOutAgain(const CLtItemStore& items, const CLtStyleStore& styles,
                                CLtChartLayout& layout, const std::vector<int>& changed,
                                const std::function<void(int)>& startShape, Moves& moves)
{
    // The layouter only appends to these lists, so results of an earlier call must go first.
    moves.redone.clear();
    moves.shifted.clear();
    CTreeLayouter layouter(items, styles, layout, m_branches, m_shift);
    layouter.RunAgain(changed, startShape, m_marks, moves);
}
