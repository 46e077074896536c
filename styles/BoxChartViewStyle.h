#pragma once

#include "styles/BoxBorderStyles.h"
#include "styles/ChartDocument.h"
#include "styles/FieldSet.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"
#include "styles/LegendLayout.h"
#include "styles/ViewFormatDialogs.h"
#include "styles/ViewStyle.h"

#include "lumtree/LumTreeTypes.h"
#include "model/fields/BorderKey.h"
#include "model/fields/ChartBoxKind.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

class CConnectorStyle;
class CFontSet;
class CLumTreeCtrl;
class QPaintDevice;
class QPainter;

// What the tree chart and the network chart styles share: boxes of two
// kinds (`ChartBox::Kind`), each with a grid of cells, the
// field set those cells show and an item style, and the border of each of
// the 37 box styles, one of which a task's border key selects under the
// view's border policy. A critical task under "criticalpath" gets the
// "Critical Task" border; switch to "progress" and at the next refresh it
// gets "In Progress Task", keeping what the user changed on that one box.
//
// This class fills chart items from tasks, styles and refreshes them,
// records the boxes formatted one by one as differences, draws sample
// boxes and legends, and runs the format commands both kinds have.
class CBoxChartViewStyle : public CViewStyle
{
public:
    using BoxKind = ChartBox::Kind;
    using enum ChartBox::Kind;

    // --- Box styles --------------------------------------------------------------
    // By box kind; any other number is a task box.
    CGridStyle& Grid(int kind) { return m_grids[KindIndex(kind)]; }
    const CGridStyle& Grid(int kind) const { return m_grids[KindIndex(kind)]; }
    CItemStyle& Item(int kind) { return m_items[KindIndex(kind)]; }
    const CItemStyle& Item(int kind) const { return m_items[KindIndex(kind)]; }
    const CFieldSet& Fields(int kind) const { return m_fields[KindIndex(kind)]; }
    CBoxBorderStyles& Borders() { return m_borders; }
    const CBoxBorderStyles& Borders() const { return m_borders; }
    virtual int GetBorderPolicy() const = 0;
    virtual void SetBorderPolicy(int policy) = 0;
    virtual int GetBackground() const = 0;
    // The box style of a border key under the view's policy.
    int BoxStyleOf(int borderKey) const;
    int BoxStyleOf(CBorderKey borderKey) const;
    // The field set of a box kind rebuilt from its grid's cells.
    void ResolveBoxFields(int kind);

    // --- The chart ------------------------------------------------------------------
    // The item style of the kind and the border of the box style (and the
    // connector, for a kind that has one).
    void ApplyItemStyle(LumTreeHandle item, const CLumTreeCtrl& chart, int kind, int boxStyle) const;
    // The connector (for a kind that has one) and the border of the box style.
    void ApplyFrameStyle(LumTreeHandle item, const CLumTreeCtrl& chart, int boxStyle) const;
    // Texts and styles of every item from its task.
    void UpdateChartItems(const CLumTreeCtrl& chart, IChartDocument& document) const;
    // Texts of the items of one kind, or of all with ChartBox::AllKinds.
    void UpdateItemTexts(const CLumTreeCtrl& chart, IChartDocument& document, int kind) const;
    // Every item's border key, text and box style anew, keeping the boxes' own formats.
    void RefreshAllItems(const CLumTreeCtrl& chart, IChartDocument& document) const;
    // One task's item, styled, under a parent item after a sibling (or
    // LTI_FIRST, LTI_LAST), entered in the view's item map; 0 when the
    // control refuses. FillChart inserts each item so; a view that gains
    // one task inserts its item alone.
    LumTreeHandle InsertTaskItem(const CLumTreeCtrl& chart, IChartDocument& document, int task,
                                 LumTreeHandle parent, LumTreeHandle after) const;
    // Sets the text of every item whose task's text changed (IDs and
    // outline numbers move when a task comes or goes); true when one did.
    bool UpdateChangedTexts(const CLumTreeCtrl& chart, IChartDocument& document) const;
    // With replace, each item takes the new border of its box style whole;
    // else only the values it shares with the current border change.
    void ApplyBordersToItems(const CLumTreeCtrl& chart, IChartDocument& document, bool replace,
                             const CBoxBorderStyles& newBorders) const;

    // --- Samples and legends (BoxChartSamples.cpp) ---------------------------------------
    // Each builds a hidden chart; without one they draw nothing and answer 0.
    struct SCaption
    {
        bool below = true;
        int spacing1 = 0; // twips
        int spacing2 = 0;
    };
    // A given font replaces the fonts of the sample's cells and writes the
    // caption and the legend's titles; without one the painter's font does.
    //
    // The sample box's size in device pixels, with room for a caption above
    // or below it.
    int MeasureSampleBox(QPainter& painter, int kind, const QString& caption, QRect& out,
                         const SCaption* settings, const CTextFont* font = nullptr) const;
    int DrawSampleBox(QPainter& painter, int kind, const QRect& rect, const CTextFont* font = nullptr) const;
    // The box aligns in the cell as a cell's text does. The caption stands
    // above the box, or below it when the settings say so.
    int DrawSampleBoxWithCaption(QPainter& painter, int kind, const QString& caption, const QRect& cell,
                                 LtAlign hAlign, LtAlign vAlign, const SCaption* settings = nullptr,
                                 const CTextFont* font = nullptr) const;
    // One "Name" cell with a box style's border, 5/8 by 3/8 of an inch
    // whatever it holds, drawn into the rectangle.
    int DrawBorderSample(QPainter& painter, int boxStyle, const QRect& rect) const;
    // The legend's entries laid out in an available rectangle. With
    // samples an entry is its title beside a sample box in its border;
    // without, the title framed in the border.
    SLegendPlacement MeasureLegend(QPainter& painter, const QRect& available, LtAlign hAlign, LtAlign vAlign,
                                   bool allStyles, IChartDocument* document, bool samples = true,
                                   const CTextFont* font = nullptr) const;
    int DrawLegend(QPainter& painter, const QRect& rect, const QString& caption, LtAlign hAlign,
                   LtAlign vAlign, bool allStyles, IChartDocument* document, bool samples = true,
                   const CTextFont* font = nullptr) const;
    // The height of one legend line in device pixels; 0 when no sample can
    // be measured.
    int LegendLineHeight(QPainter& painter, bool samples) const;

    // The kind's own settings by index, and the box styles its legend shows
    // (with a document, those in use), for the views' exports.
    int KindSetting(int index) const { return GetSetting(index); }
    void SetKindSetting(int index, int value) { SetSetting(index, value); }
    std::vector<int> LegendStyles(IChartDocument* document) const { return GetLegendStyles(document); }

protected:
    CBoxChartViewStyle() = default;
    // Copies start empty and copy through the kinds' CopyFrom.
    CBoxChartViewStyle(const CBoxChartViewStyle& other) : CViewStyle(other) {}

    static std::size_t KindIndex(int kind) { return kind == SummaryKind ? SummaryKind : TaskKind; }

    // For the kinds' SetDefaults, CopyFrom and comparisons.
    void ResetBoxStyles();
    void CopyBoxStylesFrom(const CBoxChartViewStyle& other);
    bool BoxStylesEqual(const CBoxChartViewStyle& other) const;

    // The connector every item gets; null for a kind without connectors.
    virtual const CConnectorStyle* GetConnector() const { return nullptr; }
    // The box styles a legend shows: the policy's; with a document those in use.
    virtual std::vector<int> GetLegendStyles(IChartDocument* document) const = 0;
    // A legend's sample box measures 5 by 3 parts of an inch split in this many.
    virtual int GetLegendSampleParts() const = 0;

    // Fills an empty chart with one item per task in display order (the
    // view's item map anew: each task's item and border key), each
    // under the last item of the level above. A task whose level above has
    // no item hangs as level 1 below the first item inserted
    // (orphansUnderFirst) or below the last item of level 0.
    void FillChart(const CLumTreeCtrl& chart, IChartDocument& document, bool orphansUnderFirst) const;
    // One item's task: a fresh border key, text, box kind and progress
    // marks, and the new box style's border over the values the item
    // shares with the old one.
    void RefreshTaskItem(const CLumTreeCtrl& chart, IChartDocument& document, LumTreeHandle item) const;
    // The difference element of the items whose item style, connector or
    // border differs from the view's.
    void WriteBoxDiffs(CXmlWriter& writer, const CLumTreeCtrl& chart, IChartDocument& document) const;
    // The same, made the current buffer.
    void StoreBoxDiffs(const CLumTreeCtrl& chart, IChartDocument& document);
    // Runs the current buffer through a handler; an empty buffer is
    // success, a text that does not parse failure.
    bool ParseBuffer(CXmlHandler& handler) const;
    // The policy the view's boxes were last styled under (the current one
    // before a chart was filled).
    int GetChartPolicy(const IChartDocument& document) const;

    // Format commands (BoxChartFormat.cpp). Each returns 1 when the user
    // confirmed, 0 when the dialog was cancelled or is missing.
    using SStyleChange = IChartDocument::SStyleChange;
    // A change of style values, performed through the document's history
    // (or made here without a document or history): setValues(style, true)
    // sets the new values in the style given, (style, false) the old. It
    // reaches the style only through its argument, so that Undo and Redo
    // find the view by its name.
    template <class Owner>
    void RecordChange(IChartDocument* document, const QString& actionName, SStyleChange::Update update,
                      int boxKind, bool pushFields, std::function<void(Owner&, bool)> setValues,
                      StyleChange::Records records = {})
    {
        SStyleChange change{actionName, SStyleChange::ApplyTo<Owner>(std::move(setValues)), update, boxKind,
                            pushFields};
        change.records = std::move(records);
        if (document == nullptr || !document->PerformStyleChange(*this, change))
            change.apply(*this, true);
    }
    // A sub-style edited on a copy through its dialog and, on OK, recorded as a change.
    template <class Owner, class Style>
    int FormatSubStyle(Style Owner::*member, bool (IViewFormatDialogs::*edit)(Style&),
                       const QString& dialogTitle, const QString& actionName, bool pushFields,
                       IChartDocument* document)
    {
        IViewFormatDialogs* dialogs = ViewFormatDialogsFor(dialogTitle);
        if (dialogs == nullptr)
            return 0;
        const Style old = static_cast<Owner&>(*this).*member;
        Style edited = old;
        if (!(dialogs->*edit)(edited))
            return 0;
        StyleChange::Records records;
        if constexpr (std::is_same_v<Style, CConnectorStyle>)
            records = StyleChange::SConnector{old, edited};
        else if constexpr (std::is_same_v<Style, CDependencyStyle>)
            records = StyleChange::SDependencies{old, edited};
        RecordChange<Owner>(
            document, actionName, SStyleChange::Update::Lines, -1, pushFields,
            [member, edited, old](Owner& style, bool after) { style.*member = after ? edited : old; },
            std::move(records));
        return 1;
    }
    // The grid of a kind through the boxes dialog.
    int FormatBoxGrid(int kind, const QString& dialogTitle, const QString& actionName,
                      IChartDocument* document);
    int FormatBorders(IChartDocument* document);
    // The chart dialog's result made undoable: the item styles the dialog
    // edited and the new values of the kind's settings listed (by their
    // index). The chart takes the background, the orientation and the item
    // styles (whole, or only the values each item shares with the old
    // style), then whatever `more` does.
    void ApplyChartFormat(const CLumTreeCtrl& chart, IChartDocument* document,
                          const IViewFormatDialogs::SChartFormat& format, std::span<const int> settings,
                          std::vector<int> values, const std::function<void()>& more = {});
    // The kind's own settings by index.
    virtual int GetSetting(int index) const = 0;
    virtual void SetSetting(int index, int value) = 0;

    std::array<CFieldSet, KindCount> m_fields;
    std::array<CItemStyle, KindCount> m_items;
    std::array<CGridStyle, KindCount> m_grids;
    CBoxBorderStyles m_borders;

private:
    // A chart-wide change that keeps the boxes' own formats: the boxes'
    // differences before and after the change are measured on the chart
    // and kept as snapshots under a fresh key, so that Undo and Redo set
    // the values and reload the matching differences, which the views put
    // back on the boxes. setValues(style, true) sets the new values, (style,
    // false) the old.
    void RecordChartFormat(const CLumTreeCtrl& chart, IChartDocument* document, const QString& actionName,
                           const std::function<void(CBoxChartViewStyle&, bool)>& setValues,
                           const std::function<void()>& updateChart, StyleChange::SChart records);
    // Every item takes its kind's new item style: whole, or only the values
    // it shares with the old one.
    void ApplyItemStylesToItems(const CLumTreeCtrl& chart, const std::array<CItemStyle, 2>& oldItems,
                                bool whole) const;

    // The texts of the task at a display index through a kind's field set,
    // tab-separated.
    QString TaskText(const IChartDocument& document, int task, int kind) const;
    // A hidden chart holding one sample box of a grid, laid out; false when
    // the control cannot be made.
    // The texts are measured on the device that the sample is drawn on
    // (null: the screen). With a font, every cell takes it; with baseSize,
    // the box is 5/8 by 3/8 of an inch instead of the size of its content.
    bool BuildSample(CLumTreeCtrl& chart, const CGridStyle& grid, int kind, const CBorderStyle& border,
                     LumTreeRect& box, const QPaintDevice* device, const CTextFont* font = nullptr,
                     bool baseSize = false) const;
    static bool DrawSample(QPainter& painter, const CLumTreeCtrl& chart, const LumTreeRect& box,
                           const QRect& rect, int background);
    // The legend's entry height in device pixels; 0 when no sample can be measured.
    int LegendEntryHeight(QPainter& painter) const;
    int LegendSampleWidth(QPainter& painter) const;
    // A legend without samples frames each title: the gap round the title
    // inside its frame (a twentieth of an inch) and the margin round the
    // frame, in device pixels.
    static int LegendFrameGap(const QPainter& painter);
    static int LegendFrameMargin(const QPainter& painter);
    void DrawLegendFrame(QPainter& painter, int boxStyle, const QRect& frame) const;
};
