#pragma once

#include "charts/networklayout/NetworkPlacement.h"
#include "dialogs/base/DataDialog.h"
#include "dialogs/boxlayout/MarginsDialog.h"
#include "lumtree/LumTreeMessages.h"
#include "model/fields/FieldIds.h"
#include "model/format/Colors.h"
#include "model/format/NumberFormat.h"
#include "model/format/TimescaleLabelMode.h"
#include "styles/TimebandStyle.h"
#include "styles/ViewFormatDialogs.h"

#include <utility>

class CColorPicker;
class CFontNameCombo;
class CFontSizeCombo;
class CLinePicker;
class CProjectData;
class CStepEdit;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;

// The dialogs that set chart-wide layout values: "Format Chart" of the
// tree chart and of the network chart, and the network chart's
// "Timescale". Each loads copies of the view's style records, and the
// caller stores them back as one undoable change.
//
// Example: EditTreeChartFormat(format) on a chart whose summary boxes list
// nothing and whose task boxes list down a stem shows "VOK Chart Style";
// choosing "Org Chart Style" and OK leaves list mode 0 in both item styles.

// Runs the tree chart's Format Chart dialog on the values; true on OK.
bool EditTreeChartFormat(IViewFormatDialogs::SChartFormat& format, QWidget* parent = nullptr);
// Runs the network chart's Format Chart dialog on the values; true on OK.
bool EditNetworkChartFormat(IViewFormatDialogs::SNetworkChartFormat& format, QWidget* parent = nullptr);
// Runs the Timescale dialog on a copy of the chart's time bands, its field
// list and label formats from the project; true on OK.
bool EditTimescale(CTimebandStyle& timeband, const CProjectData& project, QWidget* parent = nullptr);

// The texts of the twelve places of a symbol beside a box, in code order.
QStringList SymbolPositionTexts();

// "Format Chart" of the tree chart.
class CFormatChartDlg : public CDataDialog
{
public:
    enum : int {
        StyleCtl = 1001,
        AlignCtl = 1002,
        AlignConnectorsCtl = 1003,
        OrientationCtl = 1004,
        OutlineSymbolCtl = 1005,
        HyperlinkSymbolCtl = 1006,
        HeightMatchCtl = 1007,
        WidthMatchCtl = 1008,
        BeforeSummaryCtl = 1009,
        ToSubtasksCtl = 1010,
        StemCtl = 1011,
        BeforeTasksCtl = 1012,
        BackgroundCtl = 1013
    };
    explicit CFormatChartDlg(QWidget* parent = nullptr);

    // The list style of a pair of list modes (LTAR codes of summary and task): 0 "Org Chart
    // Style", 1 "VOK Chart Style", 2 "List All", 3 "VOK Chart Style (2
    // columns)"; -1 for any other pair.
    static int StyleOfListModes(int summaryMode, int taskMode);
    static std::pair<int, int> ListModesOfStyle(int style);
    // The match entry of a pair of size groups (summary, task) and back:
    // 0 "Match All", 1 "Match Summary Tasks", 2 "Match Tasks", 3 "Match
    // Summary Tasks & Tasks Independently", 4 "Don't Match".
    static int MatchOfGroups(int summaryGroup, int taskGroup);
    static std::pair<int, int> GroupsOfMatch(int match);

    void LoadSettings(const IViewFormatDialogs::SChartFormat& format);
    void StoreSettings(IViewFormatDialogs::SChartFormat& format) const;

    QComboBox* Combo(int id) const;
    QCheckBox* AlignConnectorsCheck() const { return m_alignConnectors; }
    CStepEdit* Edit(int id) const;
    CColorPicker* BackgroundPicker() const;
    QAbstractButton* ResetAllButton() const { return m_resetButton; }

    int m_style = -1;
    ColorRef m_background = 0xFFFFFF;
    int m_summaryAlign = LTSA::CENTRE; // -1 none chosen
    bool m_alignConnectorsValue = false;
    int m_orientation = 0;
    int m_outlineSymbolPos = 0;
    int m_hyperlinkSymbolPos = 0;
    int m_heightMatch = 4;
    int m_widthMatch = 4;
    int m_beforeSummary = 0; // twips
    int m_toSubtasks = 0;
    int m_stem = 0; // negative: a percentage
    int m_beforeTasks = 0;
    bool m_resetAll = false;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CNumberFormat m_format;
    QCheckBox* m_alignConnectors;
    QAbstractButton* m_resetButton;
};

// "Format Chart" of the network chart.
class CFormatNetworkChartDlg : public CDataDialog
{
public:
    enum : int {
        ArrangementCtl = 1001,
        HyperlinkSymbolCtl = 1002,
        RowSpacingCtl = 1003,
        ColumnSpacingCtl = 1004,
        BackgroundCtl = 1005
    };
    explicit CFormatNetworkChartDlg(QWidget* parent = nullptr);

    void LoadSettings(const IViewFormatDialogs::SNetworkChartFormat& format);
    void StoreSettings(IViewFormatDialogs::SNetworkChartFormat& format) const;

    QComboBox* ArrangementCombo() const { return m_arrangement; }
    QComboBox* HyperlinkSymbolCombo() const { return m_hyperlinkSymbols; }
    CStepEdit* Edit(int id) const;
    CColorPicker* BackgroundPicker() const;
    QCheckBox* MatchHeightsCheck() const { return m_matchHeights; }
    QCheckBox* MatchWidthsCheck() const { return m_matchWidths; }

    int m_arrangementValue =
        static_cast<int>(netlayout::NetworkArrangement::TopDownFromLeft); // -1 none chosen
    ColorRef m_background = 0xFFFFFF;
    int m_hyperlinkSymbolPos = 0;
    int m_rowSpacing = 0; // twips
    int m_columnSpacing = 0;
    bool m_matchHeightsValue = false;
    bool m_matchWidthsValue = false;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CNumberFormat m_format;
    QComboBox* m_arrangement;
    QComboBox* m_hyperlinkSymbols;
    QCheckBox* m_matchHeights;
    QCheckBox* m_matchWidths;
};

// "Timescale": the time bands of the network chart.
class CTimescaleDlg : public CDataDialog
{
public:
    enum : int {
        BandByCtl = 1001,
        UnitsCtl = 1002,
        CountCtl = 1003,
        WeekStartCtl = 1004,
        HideEmptyCtl = 1005,
        PositionCtl = 1006,
        FormatCtl = 1007,
        CountFromCtl = 1008,
        FullRangeCtl = 1009,
        AlignCtl = 1010,
        LineStyleCtl = 1011,
        LineColorCtl = 1012,
        FontCtl = 1013,
        SizeCtl = 1014,
        BoldCtl = 1015,
        ItalicCtl = 1016,
        UnderlineCtl = 1017,
        TextColorCtl = 1018,
        FillCtl = 1019
    };
    explicit CTimescaleDlg(const CProjectData& project, QWidget* parent = nullptr);

    // Loading always clears the "No Timescale" choice.
    void LoadSettings(const CTimebandStyle& timeband);
    void StoreSettings(CTimebandStyle& timeband) const;

    QComboBox* Combo(int id) const;
    CStepEdit* CountEdit() const { return m_countEdit; }
    QCheckBox* Check(int id) const;
    CColorPicker* ColorPicker(int id) const;
    CLinePicker* LinePicker() const { return m_linePicker; }
    CFontNameCombo* FontCombo() const { return m_fontCombo; }
    CFontSizeCombo* SizeCombo() const { return m_sizeCombo; }
    QAbstractButton* MarginsButton() const { return m_marginsButton; }
    QAbstractButton* NoTimescaleButton() const { return m_noTimescaleButton; }

    int m_bandBy = FieldId::Start;
    int m_units = CTimebandStyle::Weeks; // a UnitKind: the list runs from hours to years
    int m_count = 1;
    int m_weekStart = CTimebandStyle::Sunday; // a WeekdayKind: the list's order
    bool m_hideEmpty = false;
    int m_position = static_cast<int>(BandHeadings::Top); // the list's entry, in BandHeadings' order
    int m_formatIndex = TimescaleLabel::FirstDated;
    int m_countFrom = 0;
    bool m_fullRange = false;
    // The dividing line.
    int m_lineStyle = 0;
    int m_lineWidth = 0;
    ColorRef m_lineColor = 0;
    // The labels' cell.
    int m_align = static_cast<int>(LtAlign::Centre); // an LtAlign number: the list's order
    QString m_fontName;
    int m_fontPoints = 8;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    ColorRef m_textColor = kColorDefault;
    ColorRef m_fill = kColorDefault; // shown: the "None" entry stands for no fill
    SCellMargins m_margins;
    bool m_noTimescale = false;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    // The label formats of a unit, refilled when the unit changes.
    void FillFormats(int unitCode);
    // "Count from:" only for numbered labels; "Week Starts:" only for weeks.
    void UpdateEnabled();
    void OnUnitsChanged();

    const CProjectData& m_project;
    QComboBox* m_unitsCombo;
    QComboBox* m_formatCombo;
    QComboBox* m_weekStartCombo;
    QComboBox* m_countFromCombo;
    CStepEdit* m_countEdit;
    CLinePicker* m_linePicker;
    CFontNameCombo* m_fontCombo;
    CFontSizeCombo* m_sizeCombo;
    QAbstractButton* m_marginsButton;
    QAbstractButton* m_noTimescaleButton;
    int m_filledUnit = -1;
    // The loaded style: its label cell and dividing line are edited here,
    // and what the dialog does not show passes through.
    CTimebandStyle m_timeband;
};
