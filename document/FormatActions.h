#pragma once

#include "document/StyleCopyAction.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupList.h"
#include "styles/NetworkViewStyle.h"
#include "styles/SheetColumns.h"
#include "styles/StyleChangeRecords.h"
#include "styles/TimebandStyle.h"

#include <QString>

#include <vector>

class CBoxChartViewStyle;
class CTaskSheetViewStyle;

// The format commands' actions, one class per kind of record. Each holds
// the record as it was before the change and as the change left it, and
// copies one or the other into its view's style (see CStyleCopyAction for
// the view and the hints). "Format Task Boxes" on the tree chart "Phases"
// holds the task boxes' grid before and after the boxes dialog.

// The grid of a box kind of a tree chart: the kind's fields are taken from
// the grid again and a linked plan is told the fields the views show.
class CFormatBoxesAction : public CStyleCopyAction
{
public:
    CFormatBoxesAction(QString viewName, StyleChange::SBoxGrid grids)
        : CStyleCopyAction(std::move(viewName)), m_grids(std::move(grids))
    {
    }
    QString GetDescription() const override;

protected:
    bool CopyInto(CViewStyle& style, bool after) override;
    int UpdateHint(bool after) const override;
    int HintSecond() const override { return m_grids.kind; }
    bool PushesFields() const override { return true; }
    // The chart kind whose boxes the action formats.
    virtual bool IsOwnKind(const CBoxChartViewStyle& style) const;

private:
    StyleChange::SBoxGrid m_grids;
};

// The same for the task boxes' fields of a network chart.
class CFormatFieldsAction : public CFormatBoxesAction
{
public:
    CFormatFieldsAction(QString viewName, StyleChange::SBoxGrid grids)
        : CFormatBoxesAction(std::move(viewName), std::move(grids))
    {
    }
    QString GetDescription() const override { return QStringLiteral("Format Fields"); }

protected:
    bool IsOwnKind(const CBoxChartViewStyle& style) const override;
};

// The connector lines of a tree chart.
class CFormatLinesAction : public CStyleCopyAction
{
public:
    CFormatLinesAction(QString viewName, StyleChange::SConnector lines)
        : CStyleCopyAction(std::move(viewName)), m_lines(std::move(lines))
    {
    }
    QString GetDescription() const override { return QStringLiteral("Format Lines"); }

protected:
    bool CopyInto(CViewStyle& style, bool after) override;
    int UpdateHint(bool after) const override;

private:
    StyleChange::SConnector m_lines;
};

// The dependency lines of a network chart; their labels may show other
// fields, so a linked plan is told the fields.
class CFormatDependencyLinesAction : public CStyleCopyAction
{
public:
    CFormatDependencyLinesAction(QString viewName, StyleChange::SDependencies lines)
        : CStyleCopyAction(std::move(viewName)), m_lines(std::move(lines))
    {
    }
    QString GetDescription() const override { return QStringLiteral("Format Lines"); }

protected:
    bool CopyInto(CViewStyle& style, bool after) override;
    int UpdateHint(bool after) const override;
    bool PushesFields() const override { return true; }

private:
    StyleChange::SDependencies m_lines;
};

// The border policy and the 37 box styles' borders of a tree chart.
class CFormatBordersAction : public CStyleCopyAction
{
public:
    CFormatBordersAction(QString viewName, StyleChange::SBorders borders)
        : CStyleCopyAction(std::move(viewName)), m_borders(std::move(borders))
    {
    }
    QString GetDescription() const override { return QStringLiteral("Format Borders"); }

protected:
    bool CopyInto(CViewStyle& style, bool after) override;
    int UpdateHint(bool after) const override;
    virtual bool IsOwnKind(const CBoxChartViewStyle& style) const;
    // Whether taking the change back marks the style changed too.
    virtual bool MarksUndoChanged() const { return true; }

private:
    StyleChange::SBorders m_borders;
};

// The same on a network chart; Undo leaves the style's changed flag alone.
class CFormatBordersListAction : public CFormatBordersAction
{
public:
    CFormatBordersListAction(QString viewName, StyleChange::SBorders borders)
        : CFormatBordersAction(std::move(viewName), std::move(borders))
    {
    }

protected:
    bool IsOwnKind(const CBoxChartViewStyle& style) const override;
    bool MarksUndoChanged() const override { return false; }
};

// The font policy and the 37 box styles' text styles of a task sheet.
class CFormatTextStylesAction : public CStyleCopyAction
{
public:
    CFormatTextStylesAction(QString viewName, StyleChange::STextStyles styles)
        : CStyleCopyAction(std::move(viewName)), m_styles(std::move(styles))
    {
    }
    QString GetDescription() const override { return QStringLiteral("Format Text Styles"); }

protected:
    bool CopyInto(CViewStyle& style, bool after) override;
    int UpdateHint(bool after) const override;

private:
    StyleChange::STextStyles m_styles;
};

// A task sheet's columns: widths, titles and what each shows. A column
// dragged wider is made by the sheet itself before the action is handed
// over (done already): the first performance then only tells a linked plan
// the fields, and Undo and Redo work as usual.
class CFormatColumnsAction : public CStyleCopyAction
{
public:
    CFormatColumnsAction(QString viewName, CSheetColumns before, CSheetColumns after, bool alreadyDone)
        : CStyleCopyAction(std::move(viewName)), m_before(std::move(before)), m_after(std::move(after)),
          m_alreadyDone(alreadyDone)
    {
    }
    // Made on a sheet's style before a column command, which records the
    // columns before (Before) and after (After) its change; a cancelled
    // command deletes the action unrecorded.
    enum Recording { After = 0, Before = 1 };
    explicit CFormatColumnsAction(const CTaskSheetViewStyle& style, bool alreadyDone = true);
    void Record(const CTaskSheetViewStyle& style, Recording which);
    void Do(CProjectDocument& document) override;
    QString GetDescription() const override { return QStringLiteral("Format Columns"); }

protected:
    bool CopyInto(CViewStyle& style, bool after) override;
    int UpdateHint(bool after) const override;
    // The columns name the fields the sheet shows, both ways.
    bool PushesFields() const override { return true; }

private:
    CSheetColumns m_before;
    CSheetColumns m_after;
    bool m_alreadyDone;
};

// A network chart's time band. When only its look changes (label texts,
// colours), the views restyle the band (Hint::TimescaleStyle); when whether
// it shows or how it divides time changes, they lay the chart out again
// (Hint::TimescaleShown).
class CFormatTimescaleAction : public CStyleCopyAction
{
public:
    CFormatTimescaleAction(QString viewName, CTimebandStyle before, CTimebandStyle after)
        : CStyleCopyAction(std::move(viewName)), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    QString GetDescription() const override { return QStringLiteral("Format Timescale"); }

protected:
    bool CopyInto(CViewStyle& style, bool after) override;
    int UpdateHint(bool after) const override;

private:
    CTimebandStyle m_before;
    CTimebandStyle m_after;
};

// A network chart's grouping and its group nodes. A change that let the
// boxes go from their cells holds the positions they had and whether they
// were locked: Undo locks them again at those positions, and the layout
// finds each box's group anew.
class CFormatGroupsAction : public CStyleCopyAction
{
public:
    CFormatGroupsAction(QString viewName, CGroupStyle before, CGroupStyle after,
                        const CNetworkGroupList& nodesBefore, const CNetworkGroupList& nodesAfter,
                        bool savedLock, std::vector<SSavedPosition> positions = {});
    QString GetDescription() const override { return QStringLiteral("Format Groups"); }
    // Grouping by fields needs their values: a linked plan gives them.
    bool PushesFields() const override { return GroupsByFields(m_before) || GroupsByFields(m_after); }

protected:
    bool CopyInto(CViewStyle& style, bool after) override;
    int UpdateHint(bool after) const override;

private:
    static bool GroupsByFields(const CGroupStyle& groups)
    {
        return groups.Value(CGroupStyle::Show) != 0 &&
               groups.Value(CGroupStyle::GroupBy) == CGroupStyle::ByFields;
    }

    CGroupStyle m_before;
    CGroupStyle m_after;
    CNetworkGroupList m_nodesBefore; // owned copies
    CNetworkGroupList m_nodesAfter;
    bool m_savedLock;
    std::vector<SSavedPosition> m_positions;
};

// The chart dialog of a tree chart: the item styles and four chart values,
// with the boxes' own formats before and after kept as snapshots of the
// style under the record's key and its After(). Made done already, the
// first performance changes nothing.
class CFormatChartAction : public CStyleCopyAction
{
public:
    CFormatChartAction(QString viewName, StyleChange::SChart chart, bool alreadyDone = false)
        : CStyleCopyAction(std::move(viewName)), m_chart(std::move(chart)), m_alreadyDone(alreadyDone)
    {
    }
    void Do(CProjectDocument& document) override;
    QString GetDescription() const override { return QStringLiteral("Format Chart"); }
    void Discard(CProjectDocument& document) override;

protected:
    bool CopyInto(CViewStyle& style, bool after) override;
    int UpdateHint(bool after) const override;
    void Finished(CProjectDocument& document) override;
    virtual bool IsOwnKind(const CBoxChartViewStyle& style) const;

private:
    StyleChange::SChart m_chart;
    bool m_alreadyDone;
};

// The same for a network chart, with its seven chart values.
class CFormatNetworkChartAction : public CFormatChartAction
{
public:
    CFormatNetworkChartAction(QString viewName, StyleChange::SChart chart, bool alreadyDone = false)
        : CFormatChartAction(std::move(viewName), std::move(chart), alreadyDone)
    {
    }

protected:
    bool IsOwnKind(const CBoxChartViewStyle& style) const override;
};
