#pragma once

#include "dialogs/base/PropertyPage.h"
#include "model/format/Colors.h"
#include "model/format/NumberFormat.h"
#include "platform/RuntimeClass.h"

#include <QObject>
#include <QStringList>

class CColorPicker;
class CImagePicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

// Three pages of the sheets that format chart boxes: "Position" (spacing
// and alignment of boxes), "Grid" (rows, columns, edges and cell options
// of a box's grid) and "Border" (border, fills and shadow of a chart's
// items). Each holds plain values that its sheet sets before the page is
// shown and reads afterwards. The Grid and Border pages also tell their
// sheet at once of every command and change through their signals, after
// they have read their controls.
//
// Example: a sheet creates a CGridRowPage, connects GridCommand to its own
// handler and adds the page; pressing "Insert Above" calls the handler with
// GridCommand::InsertAbove.

// Registers the three pages for creation by class name.
void RegisterChartFormatPages();

// "Position".
class CSpacingPage : public CPropertyPage, public CObject
{
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    enum : int {
        BeforeCtl = 1016,
        ToSubtasksCtl = 1017,
        StemCtl = 1018,
        SiblingAlignCtl = 1033,
        SubtaskAlignCtl = 1034,
        AlignConnectorsCtl = 1040,
        MarginCtl = 1044,
        ToSubtasksLabel = 1049,
        StemLabel = 1050,
        WithSubtasksLabel = 1051
    };
    explicit CSpacingPage(QWidget* parent = nullptr);

    bool m_simpleMode = false; // set by the sheet: only before, margin and the sibling alignment
    bool m_alignConnectors = false;
    int m_before = 0; // twips
    int m_toSubtasks = 0;
    int m_stem = 0; // negative: a percentage
    int m_margin = 0;
    int m_siblingAlign = -1; // image index
    int m_subtaskAlign = -1;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    CNumberFormat m_format;
};

// The commands of the Grid page's buttons.
namespace GridCommand {
enum : int {
    InsertAbove = 0,
    InsertBelow = 1,
    DeleteRow = 2,
    InsertLeft = 3,
    InsertRight = 4,
    DeleteColumn = 5,
    MergeOn = 6,
    MergeOff = 7,
    SetInterior = 8,
    GridOn = 9,
    GridOff = 10
};
}

// "Grid". The edge colour and style are exchanged by the sheet through
// the controls themselves.
class CGridRowPage : public CPropertyPage, public CObject
{
    Q_OBJECT

public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    enum : int {
        EdgeStyleCtl = 1019,
        InsertAboveCtl = 1033,
        InsertBelowCtl = 1034,
        DeleteRowCtl = 1035,
        InsertLeftCtl = 1036,
        InsertRightCtl = 1037,
        DeleteColumnCtl = 1038,
        RowStretchCtl = 1040,
        ColumnStretchCtl = 1041,
        SetInteriorCtl = 1055,
        GridOnCtl = 1056,
        GridOffCtl = 1057,
        EdgeColorCtl = 1058,
        ProgressMarksCtl = 1059,
        MergeCellsCtl = 1060
    };
    explicit CGridRowPage(QWidget* parent = nullptr);

    CColorPicker* EdgeColorPicker() const;
    QComboBox* EdgeStyleCombo() const;

    bool m_rowsStretch = false;
    bool m_columnsStretch = false;
    bool m_progressMarks = false;
    bool m_mergeCells = false;

    bool OnSetActive() override;
    bool OnKillActive() override;

Q_SIGNALS:
    // A check box changed; the values are read already.
    void ChecksChanged();
    // A command button was pressed (GridCommand).
    void GridCommandPressed(int command);
    // The page became active (true) or was left (false).
    void PageActivated(bool active);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};

// "Border": the border, fills and shadow of the item chosen in its list.
class CMultiBoxPage : public CPropertyPage, public CObject
{
    Q_OBJECT

public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
    enum : int {
        BorderColorCtl = 1033,
        EdgeFillCtl = 1034,
        BoxFillCtl = 1035,
        ShadowColorCtl = 1036,
        BorderStyleCtl = 1037,
        ShadowCtl = 1038,
        OverrideCtl = 1040,
        ItemListCtl = 1042
    };
    // The colour every picker starts at, until the sheet sets the values.
    static constexpr ColorRef kStartColor = static_cast<ColorRef>(-65794);

    explicit CMultiBoxPage(QWidget* parent = nullptr);

    QListWidget* ItemList() const { return m_itemList; }
    CColorPicker* ColorPicker(int id) const;
    CImagePicker* ImagePicker(int id) const;

    bool m_itemListShown = true; // set by the sheet
    QStringList m_itemNames;     // set by the sheet
    int m_selectedItem = -1;
    bool m_override = false;
    ColorRef m_borderColor = kStartColor;
    ColorRef m_edgeFill = kStartColor;
    ColorRef m_boxFill = kStartColor;
    ColorRef m_shadowColor = kStartColor;
    int m_borderStyle = -1; // image index
    int m_shadow = -1;

Q_SIGNALS:
    // Another item was chosen in the list (m_selectedItem).
    void ItemSelected();
    // A value changed; the values are read already.
    void ValuesChanged();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    QListWidget* m_itemList;
    QCheckBox* m_overrideCheck;
};
