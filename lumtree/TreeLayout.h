#pragma once

#include <QPoint>

#include <functional>
#include <utility>
#include <vector>

class CLtItemStore;
struct CLtChartLayout;
class CLtStyleStore;

// The organisation-chart layout of the shown tree.
//
// It works along two axes: the level axis runs from a box to its children
// (down for top-to-bottom charts), the sibling axis across a row of
// siblings. Each branch is laid out once, children before parents, as a
// block of its bounding box, so a pass costs time linear in the boxes.
//
// Under a parent, children lie across the page (LTAR::ACROSS) or are
// listed along a stem (on the left, on the right, in two columns); a run of
// listed children forms one list, and collated leaves gather into the
// first. The parent stands over its children by its summary alignment
// (LTSA: over the first child, centred, over the last, stretched over them
// all). A box's sibling-axis offset is the space before it, its level-axis
// offset moves it (and its branch) away from its parent while its alignment
// mode is LTAM::INDEPENDENT.
//
// Fills the body rectangles, shown flags and list placement of the layout;
// boxes must be measured first. Connectors follow from the final boxes
// (BuildConnectors), so that moving boxes off page breaks keeps them.
//
// The branches of the last pass are kept, so that when some boxes take new
// shapes and nothing else changes, only their branches and their
// ancestors' are laid out again and the branches beside them move whole:
// a box's edit costs its path to the top and the boxes it pushes, not the
// chart.
class CLtTreeLayout
{
public:
    // One branch laid out in its own box: sizes along the sibling axis (s)
    // and the level axis (l), and where it stands inside its parent's branch.
    struct Branch
    {
        int w = 0;
        int h = 0;
        int boxS = 0; // the box's near edge inside the branch
        int bs = 0;   // the box along s (after stretching)
        int bl = 0;   // the box along l
        int relS = 0; // the branch inside its parent's branch
        int relL = 0;
        int stemRelS = 0; // listed: the parent's stem inside the parent's branch
    };

    // What a pass that started again changed: the boxes laid out again (the
    // changed ones and their ancestors, parents before children), and the
    // boxes that moved whole with their branch, each by its distance. A
    // redone box's children may hang from a new stem; their boxes are
    // where they were, or among the shifted.
    struct Moves
    {
        std::vector<int> redone;
        std::vector<std::pair<int, QPoint>> shifted;
    };

    // Lays the whole shown tree out.
    void LayOut(const CLtItemStore& items, const CLtStyleStore& styles, CLtChartLayout& layout);
    // After the shown boxes in `changed` took new measured shapes, and
    // nothing else changed since the last pass: the same layout as LayOut
    // would make, redoing only what the new shapes reach. `startShape`
    // gives a box laid out again the shape a whole pass starts it from (its
    // measured shape, grown as its size groups grow it).
    void LayOutAgain(const CLtItemStore& items, const CLtStyleStore& styles, CLtChartLayout& layout,
                     const std::vector<int>& changed, const std::function<void(int)>& startShape,
                     Moves& moves);
    // Whether a pass is kept to start again from.
    bool Valid() const { return m_valid; }
    void Invalidate() { m_valid = false; }
    // Where the chart put the layout's origin afterwards (the chart begins
    // at 0, 0), so that boxes laid out again land where the rest stands.
    void SetShift(QPoint shift) { m_shift = shift; }
    QPoint Shift() const { return m_shift; }

private:
    std::vector<Branch> m_branches;
    std::vector<char> m_marks; // scratch of LayOutAgain, all 0 between calls
    QPoint m_shift;
    bool m_valid = false;
};
