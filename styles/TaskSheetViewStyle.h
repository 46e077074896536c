#pragma once

#include "styles/SheetCellStyle.h"
#include "styles/SheetColumns.h"
#include "styles/ViewStyle.h"

#include "model/fields/BoxStyles.h"
#include "model/format/Colors.h"
#include "platform/TextDrawFlags.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

class CChartItemMap;
class CProjectData;
class IChartDocument;
class CXmlReader;
class CXmlWriter;

// What the task sheet draws in one cell of a task row.
struct SSheetCellDrawInfo
{
    static constexpr int kNoSymbol = -1, kExpanded = 0, kCollapsed = 1, kLeaf = 2;
    static constexpr int kComboEdit = 0x100; // state bit: edit with the value list

    int column = 0;
    CTextFont font;
    int fontHeight = 0; // on the sheet's device, negative
    ColorRef textColor = CSheetCellStyle::kDefaultFontColor;
    ColorRef backColor = CSheetCellStyle::kDefaultFillColor;
    int indent = 0;                // pixels
    int symbolState = kNoSymbol;   // the outline symbol of the name column
    int state = 0;
    unsigned drawFlags = 0;
    QString text;
};

// A rectangle in device pixels: left, top, right, bottom.
struct SSheetRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SSheetRect&) const = default;
};

// The stored look of one task sheet view ("ts_view"): its columns, 37 text
// styles (one per box style, chosen for a task by the font policy as the
// charts choose box styles: a critical milestone's row under
// "criticalpath" takes "Critical Milestone"), the first-column lock, the
// indentation of the name column by outline level, and the background.
//
// A "ts_view" without columns gets the three default columns: ID, Name and
// Duration.
class CTaskSheetViewStyle : public CViewStyle
{
public:
    static const CRuntimeClass kRuntimeClass;
    using TextStyles = std::array<CSheetCellStyle, BoxStyle::kCount>;
    // Draw flags, as the grid's text drawing knows them. A cell's text
    // stands in the middle of its row, as the headings' do.
    static constexpr unsigned kTitleDrawFlags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_WORDBREAK | DT_VCENTER;
    static constexpr unsigned kWrapDrawFlags = DT_NOPREFIX | DT_WORDBREAK | DT_VCENTER;
    static constexpr unsigned kLineDrawFlags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;

    CTaskSheetViewStyle();
    CTaskSheetViewStyle(const CTaskSheetViewStyle& other);
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // --- The view style's kind ------------------------------------------------
    const CRuntimeClass* GetViewClass() const override;
    QStringView GetDiffElementName() const override { return u"ts_diff"; }
    QStringView GetItemDiffElementName() const override { return u"tsdiff"; }
    QStringView GetIdAttributeName() const override { return u"id"; }
    int GetMenuId() const override { return 251; }
    // Defaults, the three default columns and text heights from the fonts.
    void ResetToDefaults(GridContent content) override;
    // Each text style's font height on the screen.
    void UpdateDerivedData() override;
    void CollectUsedFields(std::vector<int>& fields) const override;
    bool WriteXml(CXmlWriter& writer, QStringView name, bool includeDifferences,
                  bool allAttributes) const override;
    void CopyFrom(const CViewStyle& other) override;
    void SetDefaults() override;
    // Field-by-field equality of everything written (not buffers).
    bool HasSameLook(const CTaskSheetViewStyle& other) const;

    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

    // --- Settings ---------------------------------------------------------------
    ColorRef GetBackColor() const { return m_backColor; }
    void SetBackColor(ColorRef color) { m_backColor = color; }
    bool GetLockFirst() const { return m_lockFirst; }
    void SetLockFirst(bool lock) { m_lockFirst = lock; }
    bool GetIndentName() const { return m_indentName; }
    void SetIndentName(bool indent) { m_indentName = indent; }
    // BoxStyle::Policy; other values read as "criticalpath".
    int GetFontPolicy() const { return m_fontPolicy; }
    void SetFontPolicy(int policy) { m_fontPolicy = policy; }
    const TextStyles& GetTextStyles() const { return m_textStyles; }
    TextStyles& TextStylesRef() { return m_textStyles; }
    // The text style of a box style index; the default one outside 0-36.
    const CSheetCellStyle& GetTextStyle(int index) const;

    // --- Columns --------------------------------------------------------------------
    CSheetColumns& Columns() { return m_columns; }
    const CSheetColumns& Columns() const { return m_columns; }
    int GetColumnCount() const { return m_columns.GetCount(); }
    int GetColumnField(int column) const { return m_columns.GetField(column); }
    int FindColumnOfField(int field) const { return m_columns.FindField(field); }
    int GetColumnFormat(int column) const { return m_columns.GetFormat(column); }
    int GetColumnWidth(int column) const { return m_columns.GetWidth(column); }
    void SetColumnWidth(int column, int width) { m_columns.SetWidth(column, width); }
    bool HasAutomaticWidth(int column) const { return m_columns.HasAutomaticWidth(column); }
    ColumnAlign GetColumnTitleAlign(int column) const { return m_columns.GetTitleAlign(column); }
    ColumnAlign GetColumnDataAlign(int column) const { return m_columns.GetDataAlign(column); }
    // The column's own title, else the field's title in the document's
    // project (the catalogue's name without a document).
    QString GetColumnTitle(int column, const IChartDocument* document) const;
    bool InsertColumn(int column) { return m_columns.Insert(column); }
    bool RemoveColumn(int column) { return m_columns.Remove(column); }
    void MoveColumns(int& target, std::vector<int>& columns, bool copy) { m_columns.Move(target, columns, copy); }

    // --- Drawing help for the task sheet ----------------------------------------
    unsigned GetColumnTitleDrawFlags(int column) const;
    unsigned GetColumnDrawFlags(int column) const;
    // Columns of text fields wrap their values, except the VOK code (16)
    // and the outline number (102), which are short codes.
    bool IsWrappingColumn(int column) const;
    // Fills the record for the cell of a task row (a display index) and
    // the record's column; rows without a task get no symbol and nothing else.
    void GetCellDrawInfo(int row, SSheetCellDrawInfo& info, const IChartDocument& document) const;
    // The outline indent level of a task row.
    int GetTaskIndent(int row, const IChartDocument& document) const;
    // The 12 by 12 outline symbol square in a cell's rectangle.
    void GetIndentRect(int row, const IChartDocument& document, SSheetRect& rect) const;
    // The text style index of a task row under the font policy, from the
    // border key the view stored for the task.
    int GetTaskTextStyle(int row, const IChartDocument& document) const;
    // The text style of rows without a task: "Noncritical Task", "No Flag
    // Task" or "Not Started Task".
    int GetDefaultTextStyle() const;
    // Computes every task's border key into the view's own map, which the
    // project never sees.
    void StoreBorderKeys(IChartDocument& document) const;
    // The border key of one task (a task index) into the view's map, as a
    // schedule that changed the task asks; false when no task has the index.
    static bool StoreBorderKey(const CProjectData& project, int index, CChartItemMap& keys);

    // --- Format commands (1 on OK, 0 on Cancel or without dialogs) --------------
    int OnColumnDefinition(int column, IChartDocument* document);
    int OnFormatTextStyles(IChartDocument* document);

private:
    void ResetOwnSettings();
    // ID centred, Name left, Duration right; no title, format or width of their own.
    void AddDefaultColumns();

    ColorRef m_backColor = 0xFFFFFF;
    bool m_lockFirst = true;
    bool m_indentName = true;
    int m_fontPolicy = BoxStyle::CriticalPath;
    CSheetColumns m_columns;
    TextStyles m_textStyles;
    bool m_inColumns = false; // while "columns" is read
    int m_readDepth = -1;     // ancestors of the "ts_view" being read; -1 outside
};
