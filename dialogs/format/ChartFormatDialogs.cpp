/*
 * Three modal dialogs that edit chart-wide style values: the layout of a tree chart, the layout of
 * a network chart, and the network chart's time bands. Each run takes the same path: LoadSettings
 * copies the caller's records into members, DoDataExchange moves the members to the controls and
 * back, and StoreSettings writes the members to the records after OK only. On Cancel the caller's
 * values stay as they were. Combo indexes stand for stored codes, either directly, through an
 * offset, or through the two lookup tables below, so the order of the list texts is part of the
 * data.
 */
#include "dialogs/format/ChartFormatDialogs.h"

#include "dialogs/base/DialogHelpers.h"
#include "dialogs/base/RangeChecks.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/LinePicker.h"
#include "dialogs/controls/MixedValues.h"
#include "dialogs/controls/StepEdit.h"
#include "model/fields/FieldChooser.h"
#include "model/fields/FieldTitleExchange.h"
#include "model/format/DateTimeFormat.h"
#include "model/project/ProjectData.h"
#include "platform/DataExchange.h"
#include "styles/ItemStyle.h"
#include "styles/TextFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// List modes (summary, task) of the four list styles.
constexpr std::array<std::pair<int, int>, 4> kStyleListModes = {{{LTAR::ACROSS, LTAR::ACROSS},
                                                                 {LTAR::ACROSS, LTAR::STEMLEFT},
                                                                 {LTAR::STEMLEFT, LTAR::STEMLEFT},
                                                                 {LTAR::ACROSS, LTAR::TWOCOLUMNS}}};
// Size groups (summary, task) of the five match entries.
constexpr std::array<std::pair<int, int>, 5> kMatchGroups = {{{0, 0}, {0, -1}, {-1, 0}, {0, 1}, {-1, -1}}};

// DDX_CBIndex exchanges the index of the chosen entry, so the order of the texts fixes which value
// each entry stores. Inserting or moving a text shifts the codes written by every entry after it.
QComboBox* MakeChoiceCombo(QWidget& parent, const QStringList& texts)
{
    auto* combo = new QComboBox(&parent);
    combo->addItems(texts);
    return combo;
}

// The index of a text is also its index in kMatchGroups, so both lists must change together. Entry
// 1, for instance, stores size group 0 for summary boxes and -1 for task boxes.
QStringList MatchTexts()
{
    return {QStringLiteral("Match All"), QStringLiteral("Match Summary Tasks"), QStringLiteral("Match Tasks"),
            QStringLiteral("Match Summary Tasks & Tasks Independently"), QStringLiteral("Don't Match")};
}

// A measurement edit whose arrows step in its own unit.
CStepEdit* MakeMeasurementEdit(QWidget& parent, const CNumberFormat& format, bool percentToo)
{
    auto* edit = new CStepEdit(&parent);
    // The stepper keeps a reference to the number format, so the format must live for as long as
    // the edit can be stepped. The callers pass their dialog's own m_format member; a temporary
    // would leave the reference dangling. The flag is captured by value.
    edit->SetStepper([&format, percentToo](CTextWindow& text, int steps) {
        if (percentToo)
            format.StepPercentOrMeasurementEdit(text, steps);
        else
            format.StepMeasurementEdit(text, steps);
    });
    return edit;
}

// Loads the values, runs the dialog and on OK stores them back.
template <class Dialog, class Values> bool RunChartFormatDialog(Dialog& dialog, Values& values)
{
    // Loading has to come before the run, because DoDataExchange fills the controls from the
    // members that LoadSettings sets. Without it the dialog would show its default values, and OK
    // would write those over the caller's.
    dialog.LoadSettings(values);
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    // Reached on acceptance only, so a cancelled dialog leaves the values untouched and the caller
    // can take false to mean that nothing changed.
    dialog.StoreSettings(values);
    return true;
}

} // namespace

// The index is stored as the position code without translation, both for outline and for hyperlink
// symbols: choosing "Right edge, center" stores 4. Both chart dialogs share this list.
QStringList SymbolPositionTexts()
{
    return {QStringLiteral("Left edge, top"),      QStringLiteral("Left edge, center"),
            QStringLiteral("Left edge, bottom"),   QStringLiteral("Right edge, top"),
            QStringLiteral("Right edge, center"),  QStringLiteral("Right edge, bottom"),
            QStringLiteral("Top edge, left"),      QStringLiteral("Top edge, center"),
            QStringLiteral("Top edge, right"),     QStringLiteral("Bottom edge, left"),
            QStringLiteral("Bottom edge, center"), QStringLiteral("Bottom edge, right")};
}

// --- Tree chart: Format Chart ----------------------------------------------------------------

CFormatChartDlg::CFormatChartDlg(QWidget* parent) : CDataDialog(parent)
{
    // The four spacing edits step through m_format and DoDataExchange converts their text with it,
    // so the locale is loaded before either can happen.
    m_format.LoadUserLocale();
    setWindowTitle(QStringLiteral("Format Chart"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    // The order must follow kStyleListModes: the index is turned into a pair of list modes by
    // ListModesOfStyle when the settings are stored.
    auto* style =
        MakeChoiceCombo(*this, {QStringLiteral("Org Chart Style"), QStringLiteral("VOK Chart Style"),
                                QStringLiteral("List All"), QStringLiteral("VOK Chart Style (2 columns)")});
    top->addRow(QStringLiteral("&Style:"), style);
    CColorPicker* background = MakeDialogColorPicker(this, {});
    top->addRow(QStringLiteral("Background Color:"), background);
    // The index goes into ParentAlign unchanged, so the entries have to stay in the order of those
    // codes.
    auto* align =
        MakeChoiceCombo(*this, {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    // This box is not bound to a control id. DoDataExchange reaches it through the member pointer
    // instead, so it cannot be looked up with Control.
    m_alignConnectors = new QCheckBox(QStringLiteral("Align Connectors"), this);
    auto* alignRow = new QHBoxLayout;
    alignRow->addWidget(align);
    alignRow->addWidget(m_alignConnectors);
    // QFormLayout makes the label its field's buddy when the field is a widget, but this row's
    // field is a layout. The label is therefore built by hand, so that its shortcut moves the
    // focus to the combo.
    auto* alignLabel = new QLabel(QStringLiteral("Summary Tasks &Align:"), this);
    alignLabel->setBuddy(align);
    top->addRow(alignLabel, alignRow);
    // The index is the orientation code itself, stored without a table.
    auto* orientation =
        MakeChoiceCombo(*this, {QStringLiteral("Top to Bottom"), QStringLiteral("Bottom to Top"),
                                QStringLiteral("Left to Right"), QStringLiteral("Right to Left")});
    top->addRow(QStringLiteral("&Orientation:"), orientation);
    auto* outline = MakeChoiceCombo(*this, SymbolPositionTexts());
    auto* hyperlink = MakeChoiceCombo(*this, SymbolPositionTexts());
    top->addRow(QStringLiteral("Outline Symbols:"), outline);
    top->addRow(QStringLiteral("Hyperlin&k Symbols:"), hyperlink);
    layout->addLayout(top);

    auto* match = new QGroupBox(QStringLiteral("Match Box Sizes"), this);
    auto* matchForm = new QFormLayout(match);
    auto* height = MakeChoiceCombo(*this, MatchTexts());
    auto* width = MakeChoiceCombo(*this, MatchTexts());
    matchForm->addRow(QStringLiteral("&Height:"), height);
    matchForm->addRow(QStringLiteral("&Width:"), width);
    layout->addWidget(match);

    auto* spacing = new QGroupBox(QStringLiteral("Spacing"), this);
    auto* spacingForm = new QFormLayout(spacing);
    CStepEdit* beforeSummary = MakeMeasurementEdit(*this, m_format, false);
    CStepEdit* toSubtasks = MakeMeasurementEdit(*this, m_format, false);
    // The stem is the one spacing that may also be a percentage. The flag given here must agree
    // with the DDX_PercentOrMeasurement call in DoDataExchange, or stepping and reading the text
    // would follow different rules.
    CStepEdit* stem = MakeMeasurementEdit(*this, m_format, true);
    CStepEdit* beforeTasks = MakeMeasurementEdit(*this, m_format, false);
    spacingForm->addRow(QStringLiteral("Before Summary Tasks:"), beforeSummary);
    spacingForm->addRow(QStringLiteral("From Summary Tasks to Sub-tasks:"), toSubtasks);
    spacingForm->addRow(QStringLiteral("Minimum Stem:"), stem);
    spacingForm->addRow(QStringLiteral("Before Tasks:"), beforeTasks);
    layout->addWidget(spacing);

    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    // m_resetAll is the flag that belongs to this button. LoadSettings clears it before each run,
    // and StoreSettings hands it to the caller as applyToAll; the dialog itself resets no boxes.
    m_resetButton = AddEndingButton(*this, *buttons, QStringLiteral("Reset All"), m_resetAll);

    // The exchange and the lookup methods find controls by these ids, so a control has to be bound
    // before either is used. The ids are unique within one dialog only: 1001 is the style here,
    // but the arrangement or the band field in the other two.
    Bind(StyleCtl, style);
    Bind(BackgroundCtl, background);
    Bind(AlignCtl, align);
    Bind(OrientationCtl, orientation);
    Bind(OutlineSymbolCtl, outline);
    Bind(HyperlinkSymbolCtl, hyperlink);
    Bind(HeightMatchCtl, height);
    Bind(WidthMatchCtl, width);
    Bind(BeforeSummaryCtl, beforeSummary);
    Bind(ToSubtasksCtl, toSubtasks);
    Bind(StemCtl, stem);
    Bind(BeforeTasksCtl, beforeTasks);
}

// Searches the table for the exact pair and returns its position. ACROSS for summaries with
// TWOCOLUMNS for tasks is the last row and gives 3; a pair that is not listed, such as STEMLEFT
// with ACROSS, gives -1, which StoreSettings takes as "leave the list modes alone".
int CFormatChartDlg::StyleOfListModes(int summaryMode, int taskMode)
{
    const auto found =
        std::find(kStyleListModes.begin(), kStyleListModes.end(), std::pair(summaryMode, taskMode));
    return found == kStyleListModes.end() ? -1 : int(found - kStyleListModes.begin());
}

// The reverse lookup. An index outside the table gives (-1, -1), which is no pair of list modes,
// so StoreSettings checks for a negative style before it calls this.
std::pair<int, int> CFormatChartDlg::ListModesOfStyle(int style)
{
    return style >= 0 && style < int(kStyleListModes.size()) ? kStyleListModes[std::size_t(style)]
                                                             : std::pair(-1, -1);
}

// Looks for the exact pair first, then falls back on which of the two groups is non-negative,
// since a negative group means the boxes are not matched. The result is always a valid entry from
// 0 to 4. Going through GroupsOfMatch afterwards does not always restore the same numbers: (1, 0)
// loads as entry 3 and is stored as (0, 1).
int CFormatChartDlg::MatchOfGroups(int summaryGroup, int taskGroup)
{
    const auto found =
        std::find(kMatchGroups.begin(), kMatchGroups.end(), std::pair(summaryGroup, taskGroup));
    if (found != kMatchGroups.end())
        return int(found - kMatchGroups.begin());
    // Pairs the table does not hold load as the entry that matches the
    // same boxes.
    if (summaryGroup == 1 && taskGroup == 0)
        return 3;
    // Only the summary boxes are matched here, under a group number other than 0. For example, (2,
    // -1) shows as "Match Summary Tasks" and is stored back as (0, -1).
    if (summaryGroup >= 0 && taskGroup < 0)
        return 1;
    // The mirror case: (-1, 2) shows as "Match Tasks" and is stored as (-1, 0).
    if (summaryGroup < 0 && taskGroup >= 0)
        return 2;
    return 4;
}

// An index outside the list, including the -1 of an empty selection, gives the last row, (-1, -1),
// so the boxes are then left unmatched.
std::pair<int, int> CFormatChartDlg::GroupsOfMatch(int match)
{
    return match >= 0 && match < int(kMatchGroups.size()) ? kMatchGroups[std::size_t(match)]
                                                          : kMatchGroups.back();
}

QComboBox* CFormatChartDlg::Combo(int id) const
{
    return qobject_cast<QComboBox*>(Control(id));
}

// Gives null when the control bound to the id is not a step edit, so an id must be paired with the
// lookup method of its own control type.
CStepEdit* CFormatChartDlg::Edit(int id) const
{
    return dynamic_cast<CStepEdit*>(Control(id));
}

CColorPicker* CFormatChartDlg::BackgroundPicker() const
{
    return qobject_cast<CColorPicker*>(Control(BackgroundCtl));
}

// Both item pointers are followed without a check, so the caller must set them. Only members are
// changed here; the controls follow at the next loading exchange. Drop, stem, alignment and
// connectors are taken from the summary style alone, while the list mode, the size groups and the
// spacing before a box are read from both styles.
void CFormatChartDlg::LoadSettings(const IViewFormatDialogs::SChartFormat& format)
{
    const CItemStyle& summary = *format.summaryItem;
    const CItemStyle& task = *format.taskItem;
    m_style = StyleOfListModes(summary.Value(CItemStyle::ListMode), task.Value(CItemStyle::ListMode));
    m_background = static_cast<ColorRef>(format.background);
    m_summaryAlign = summary.Value(CItemStyle::ParentAlign);
    m_alignConnectorsValue = summary.Value(CItemStyle::ConnectorAlign) != 0;
    m_orientation = format.orientation;
    m_outlineSymbolPos = format.outlineSymbolPosition;
    m_hyperlinkSymbolPos = format.hyperlinkSymbolPosition;
    // Two group numbers are folded into one list entry. Height and width are folded separately, so
    // boxes can match in one direction and not in the other.
    m_heightMatch =
        MatchOfGroups(summary.Value(CItemStyle::HeightGroup), task.Value(CItemStyle::HeightGroup));
    m_widthMatch = MatchOfGroups(summary.Value(CItemStyle::WidthGroup), task.Value(CItemStyle::WidthGroup));
    m_beforeSummary = summary.Value(CItemStyle::Before);
    m_toSubtasks = summary.Value(CItemStyle::Drop);
    m_stem = summary.Value(CItemStyle::Stem);
    m_beforeTasks = task.Value(CItemStyle::Before);
    m_resetAll = false;
}

// Writes every value back, whether or not the user changed it. The combo values that are stored
// directly are skipped when they are negative, so a record keeps its old code where no entry is
// selected.
void CFormatChartDlg::StoreSettings(IViewFormatDialogs::SChartFormat& format) const
{
    CItemStyle& summary = *format.summaryItem;
    CItemStyle& task = *format.taskItem;
    // With a list mode pair that no style describes, m_style is -1. Unless the user picks a style,
    // both list modes and the task boxes' shift then survive OK unchanged.
    if (m_style >= 0) {
        const auto [summaryMode, taskMode] = ListModesOfStyle(m_style);
        summary.SetValue(CItemStyle::ListMode, summaryMode);
        task.SetValue(CItemStyle::ListMode, taskMode);
        // A list style places the task boxes afresh: their own shift goes.
        task.SetValue(CItemStyle::Adjust, 0);
    }
    format.background = static_cast<int>(m_background);
    if (m_summaryAlign >= 0)
        summary.SetValue(CItemStyle::ParentAlign, m_summaryAlign);
    summary.SetValue(CItemStyle::ConnectorAlign, m_alignConnectorsValue ? 1 : 0);
    if (m_orientation >= 0)
        format.orientation = m_orientation;
    if (m_outlineSymbolPos >= 0)
        format.outlineSymbolPosition = m_outlineSymbolPos;
    if (m_hyperlinkSymbolPos >= 0)
        format.hyperlinkSymbolPosition = m_hyperlinkSymbolPos;
    // Unlike the style, a match entry is written without a guard, because GroupsOfMatch has a pair
    // for any index. Entry 3, for example, puts the summary boxes in group 0 and the task boxes in
    // group 1, so each kind is sized among its own.
    const auto [summaryHeight, taskHeight] = GroupsOfMatch(m_heightMatch);
    summary.SetValue(CItemStyle::HeightGroup, summaryHeight);
    task.SetValue(CItemStyle::HeightGroup, taskHeight);
    const auto [summaryWidth, taskWidth] = GroupsOfMatch(m_widthMatch);
    summary.SetValue(CItemStyle::WidthGroup, summaryWidth);
    task.SetValue(CItemStyle::WidthGroup, taskWidth);
    summary.SetValue(CItemStyle::Before, m_beforeSummary);
    summary.SetValue(CItemStyle::Drop, m_toSubtasks);
    summary.SetValue(CItemStyle::Stem, m_stem);
    task.SetValue(CItemStyle::Before, m_beforeTasks);
    // Tells the caller that the dialog was ended with "Reset All"; an ordinary OK leaves it false,
    // since LoadSettings cleared the flag.
    format.applyToAll = m_resetAll;
}

// One body serves both directions: dx decides whether the members go to the controls or the
// controls to the members. A value added to the dialog therefore needs one line here, besides its
// lines in LoadSettings and StoreSettings.
void CFormatChartDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, StyleCtl, m_style);
    DDX_ColorPicker(dx, BackgroundCtl, m_background);
    DDX_CBIndex(dx, AlignCtl, m_summaryAlign);
    ExchangeCheck(dx, *m_alignConnectors, m_alignConnectorsValue);
    DDX_CBIndex(dx, OrientationCtl, m_orientation);
    DDX_CBIndex(dx, OutlineSymbolCtl, m_outlineSymbolPos);
    DDX_CBIndex(dx, HyperlinkSymbolCtl, m_hyperlinkSymbolPos);
    DDX_CBIndex(dx, HeightMatchCtl, m_heightMatch);
    DDX_CBIndex(dx, WidthMatchCtl, m_widthMatch);
    m_format.DDX_Measurement(dx, BeforeSummaryCtl, m_beforeSummary);
    m_format.DDX_Measurement(dx, ToSubtasksCtl, m_toSubtasks);
    // Must stay the percentage variant, as a negative m_stem is a percentage and not a length.
    m_format.DDX_PercentOrMeasurement(dx, StemCtl, m_stem);
    m_format.DDX_Measurement(dx, BeforeTasksCtl, m_beforeTasks);
}

bool EditTreeChartFormat(IViewFormatDialogs::SChartFormat& format, QWidget* parent)
{
    CFormatChartDlg dialog(parent);
    return RunChartFormatDialog(dialog, format);
}

// --- Network chart: Format Chart -------------------------------------------------------------

CFormatNetworkChartDlg::CFormatNetworkChartDlg(QWidget* parent) : CDataDialog(parent)
{
    // Needed before the spacing edits are stepped or exchanged, as both go through m_format.
    m_format.LoadUserLocale();
    setWindowTitle(QStringLiteral("Format Chart"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The index is stored as the arrangement code, so the two texts have to keep the order of
    // those codes.
    m_arrangement = MakeChoiceCombo(
        *this, {QStringLiteral("Top Down From Left"), QStringLiteral("Top Down - Critical First")});
    form->addRow(QStringLiteral("Box &Arrangement:"), m_arrangement);
    CColorPicker* background = MakeDialogColorPicker(this, {});
    form->addRow(QStringLiteral("Background Color:"), background);
    m_hyperlinkSymbols = MakeChoiceCombo(*this, SymbolPositionTexts());
    form->addRow(QStringLiteral("Hyperlin&k Symbols:"), m_hyperlinkSymbols);
    CStepEdit* rows = MakeMeasurementEdit(*this, m_format, false);
    CStepEdit* columns = MakeMeasurementEdit(*this, m_format, false);
    form->addRow(QStringLiteral("Row Spacing:"), rows);
    form->addRow(QStringLiteral("Column Spacing:"), columns);
    layout->addLayout(form);
    m_matchHeights = new QCheckBox(QStringLiteral("Match box &heights"), this);
    m_matchWidths = new QCheckBox(QStringLiteral("Match box &widths"), this);
    layout->addWidget(m_matchHeights);
    layout->addWidget(m_matchWidths);
    AddCommandButtons(*this, *layout);
    Bind(ArrangementCtl, m_arrangement);
    Bind(BackgroundCtl, background);
    Bind(HyperlinkSymbolCtl, m_hyperlinkSymbols);
    Bind(RowSpacingCtl, rows);
    Bind(ColumnSpacingCtl, columns);
}

CStepEdit* CFormatNetworkChartDlg::Edit(int id) const
{
    return dynamic_cast<CStepEdit*>(Control(id));
}

CColorPicker* CFormatNetworkChartDlg::BackgroundPicker() const
{
    return qobject_cast<CColorPicker*>(Control(BackgroundCtl));
}

// Takes the box styles, background and symbol position from the nested chart record, and the
// arrangement and the two spacings from the network record itself. Both item pointers must be set.
void CFormatNetworkChartDlg::LoadSettings(const IViewFormatDialogs::SNetworkChartFormat& format)
{
    const CItemStyle& summary = *format.chart.summaryItem;
    const CItemStyle& task = *format.chart.taskItem;
    m_arrangementValue = format.arrangement;
    m_background = static_cast<ColorRef>(format.chart.background);
    m_hyperlinkSymbolPos = format.chart.hyperlinkSymbolPosition;
    m_rowSpacing = format.verticalSpacing;
    m_columnSpacing = format.horizontalSpacing;
    // One check box stands for two group numbers, so it is ticked only when summary and task boxes
    // are both in group 0. Groups (0, -1) or (1, 1) show it cleared.
    m_matchHeightsValue =
        summary.Value(CItemStyle::HeightGroup) == 0 && task.Value(CItemStyle::HeightGroup) == 0;
    m_matchWidthsValue =
        summary.Value(CItemStyle::WidthGroup) == 0 && task.Value(CItemStyle::WidthGroup) == 0;
}

// The arrangement and the symbol position keep their old codes when no entry is selected; the
// other values are always written.
void CFormatNetworkChartDlg::StoreSettings(IViewFormatDialogs::SNetworkChartFormat& format) const
{
    CItemStyle& summary = *format.chart.summaryItem;
    CItemStyle& task = *format.chart.taskItem;
    if (m_arrangementValue >= 0)
        format.arrangement = m_arrangementValue;
    format.chart.background = static_cast<int>(m_background);
    if (m_hyperlinkSymbolPos >= 0)
        format.chart.hyperlinkSymbolPosition = m_hyperlinkSymbolPos;
    format.verticalSpacing = m_rowSpacing;
    format.horizontalSpacing = m_columnSpacing;
    // Both styles get the same group, so all boxes are sized together or none are. Since a cleared
    // box writes -1 to both, a chart that came in with groups (0, -1) leaves with (-1, -1) after
    // OK.
    for (CItemStyle* item : {&summary, &task}) {
        item->SetValue(CItemStyle::HeightGroup, m_matchHeightsValue ? 0 : -1);
        item->SetValue(CItemStyle::WidthGroup, m_matchWidthsValue ? 0 : -1);
    }
}

void CFormatNetworkChartDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, ArrangementCtl, m_arrangementValue);
    DDX_ColorPicker(dx, BackgroundCtl, m_background);
    DDX_CBIndex(dx, HyperlinkSymbolCtl, m_hyperlinkSymbolPos);
    m_format.DDX_Measurement(dx, RowSpacingCtl, m_rowSpacing);
    m_format.DDX_Measurement(dx, ColumnSpacingCtl, m_columnSpacing);
    ExchangeCheck(dx, *m_matchHeights, m_matchHeightsValue);
    ExchangeCheck(dx, *m_matchWidths, m_matchWidthsValue);
}

bool EditNetworkChartFormat(IViewFormatDialogs::SNetworkChartFormat& format, QWidget* parent)
{
    CFormatNetworkChartDlg dialog(parent);
    return RunChartFormatDialog(dialog, format);
}

// --- Timescale -------------------------------------------------------------------------------

namespace {

// The units list runs from hours to years.
constexpr int kFirstListedUnit = CTimebandStyle::Hours;
// A list index plus kFirstListedUnit is the unit code, which needs the codes from Hours to Years
// to be consecutive and in the list's order. Index 2, "Weeks", must be Hours + 2.
constexpr int kLastListedUnit = CTimebandStyle::Years;

} // namespace

// The project is kept by reference for its field titles and date format, so it has to outlive the
// dialog.
CTimescaleDlg::CTimescaleDlg(const CProjectData& project, QWidget* parent)
    : CDataDialog(parent), m_project(project)
{
    setWindowTitle(QStringLiteral("Timescale"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Left empty here: the date fields are added by DoDataExchange each time the dialog is loaded.
    auto* bandBy = new QComboBox(this);
    m_unitsCombo =
        MakeChoiceCombo(*this, {QStringLiteral("Hours"), QStringLiteral("Days"), QStringLiteral("Weeks"),
                                QStringLiteral("Months"), QStringLiteral("Quarters"),
                                QStringLiteral("Half Years"), QStringLiteral("Years")});
    // The upper limit is the largest 32-bit int. DoDataExchange checks the count against the same
    // range, so change the two together.
    m_countEdit = MakeCountEdit(*this, 1, 2147483647);
    m_weekStartCombo =
        MakeChoiceCombo(*this, {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                                QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                QStringLiteral("Friday"), QStringLiteral("Saturday")});
    auto* hideEmpty = new QCheckBox(QStringLiteral("Don't show empty time bands"), this);
    grid->addWidget(new QLabel(QStringLiteral("Band By:"), this), 0, 0);
    grid->addWidget(bandBy, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Units:"), this), 0, 2);
    grid->addWidget(m_unitsCombo, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Count:"), this), 1, 0);
    grid->addWidget(m_countEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Week Starts:"), this), 1, 2);
    grid->addWidget(m_weekStartCombo, 1, 3);
    grid->addWidget(hideEmpty, 2, 0, 1, 4);
    layout->addLayout(grid);

    auto* lines = new QGroupBox(QStringLiteral("Dividing Lines"), this);
    auto* lineRow = new QHBoxLayout(lines);
    m_linePicker = MakeDialogLinePicker(this, QStringLiteral("None"));
    CColorPicker* lineColor = MakeDialogColorPicker(this, {});
    lineRow->addWidget(new QLabel(QStringLiteral("Style:"), this));
    lineRow->addWidget(m_linePicker, 1);
    lineRow->addWidget(new QLabel(QStringLiteral("Color:"), this));
    lineRow->addWidget(lineColor, 1);
    layout->addWidget(lines);

    auto* labels = new QGroupBox(QStringLiteral("Labels"), this);
    auto* labelGrid = new QGridLayout(labels);
    auto* position = MakeChoiceCombo(
        *this, {QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Top and Bottom")});
    // The entries depend on the unit and come from FillFormats.
    m_formatCombo = new QComboBox(this);
    // The index is stored directly as the Origin value. The combo is enabled only while a numbered
    // label format is chosen.
    m_countFromCombo = MakeChoiceCombo(
        *this, {QStringLiteral("Project Start"), QStringLiteral("Project Finish"),
                QStringLiteral("Earliest Task"), QStringLiteral("Latest Task"), QStringLiteral("Today")});
    auto* fullRange = new QCheckBox(QStringLiteral("Show full date range"), this);
    auto* align =
        MakeChoiceCombo(*this, {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    labelGrid->addWidget(new QLabel(QStringLiteral("Position:"), this), 0, 0);
    labelGrid->addWidget(position, 0, 1);
    labelGrid->addWidget(new QLabel(QStringLiteral("Format:"), this), 1, 0);
    labelGrid->addWidget(m_formatCombo, 1, 1, 1, 3);
    labelGrid->addWidget(new QLabel(QStringLiteral("Count from:"), this), 2, 0);
    labelGrid->addWidget(m_countFromCombo, 2, 1);
    labelGrid->addWidget(fullRange, 2, 2, 1, 2);
    m_fontCombo = new CFontNameCombo(this);
    m_sizeCombo = new CFontSizeCombo(this);
    labelGrid->addWidget(new QLabel(QStringLiteral("Font:"), this), 3, 0);
    labelGrid->addWidget(m_fontCombo, 3, 1);
    labelGrid->addWidget(new QLabel(QStringLiteral("Size:"), this), 3, 2);
    labelGrid->addWidget(m_sizeCombo, 3, 3);
    auto* bold = new QCheckBox(QStringLiteral("Bold"), this);
    auto* italic = new QCheckBox(QStringLiteral("Italic"), this);
    auto* underline = new QCheckBox(QStringLiteral("Underline"), this);
    labelGrid->addWidget(new QLabel(QStringLiteral("Align:"), this), 4, 0);
    labelGrid->addWidget(align, 4, 1);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(bold);
    styleRow->addWidget(italic);
    styleRow->addWidget(underline);
    labelGrid->addLayout(styleRow, 4, 2, 1, 2);
    CColorPicker* textColor = MakeDialogColorPicker(this, QStringLiteral("Automatic"));
    CColorPicker* fill = MakeDialogColorPicker(this, QStringLiteral("None"));
    m_marginsButton = new QPushButton(QStringLiteral("Margins..."), this);
    labelGrid->addWidget(new QLabel(QStringLiteral("Text:"), this), 5, 0);
    labelGrid->addWidget(textColor, 5, 1);
    labelGrid->addWidget(new QLabel(QStringLiteral("Fill:"), this), 5, 2);
    labelGrid->addWidget(fill, 5, 3);
    labelGrid->addWidget(m_marginsButton, 6, 3);
    layout->addWidget(labels);
    // The margins take no part in DoDataExchange. The button works on m_margins directly, and the
    // result reaches the time band style only through StoreSettings, so cancelling the Timescale
    // dialog drops it too.
    connect(m_marginsButton, &QAbstractButton::clicked, this, [this] { PromptCellMargins(m_margins, this); });

    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    // m_noTimescale belongs to this button and turns the Show value off when the settings are
    // stored.
    m_noTimescaleButton = AddEndingButton(*this, *buttons, QStringLiteral("No Timescale"), m_noTimescale);

    // The activated signal comes from a choice by the user and not from setCurrentIndex. With
    // currentIndexChanged instead, filling the controls would run OnUnitsChanged and replace the
    // loaded label format with the default one.
    connect(m_unitsCombo, &QComboBox::activated, this, [this] { OnUnitsChanged(); });
    connect(m_formatCombo, &QComboBox::activated, this, [this] { UpdateEnabled(); });

    Bind(BandByCtl, bandBy);
    Bind(UnitsCtl, m_unitsCombo);
    Bind(CountCtl, m_countEdit);
    Bind(WeekStartCtl, m_weekStartCombo);
    Bind(HideEmptyCtl, hideEmpty);
    Bind(PositionCtl, position);
    Bind(FormatCtl, m_formatCombo);
    Bind(CountFromCtl, m_countFromCombo);
    Bind(FullRangeCtl, fullRange);
    Bind(AlignCtl, align);
    Bind(LineStyleCtl, m_linePicker);
    Bind(LineColorCtl, lineColor);
    Bind(FontCtl, m_fontCombo);
    Bind(SizeCtl, m_sizeCombo);
    Bind(BoldCtl, bold);
    Bind(ItalicCtl, italic);
    Bind(UnderlineCtl, underline);
    Bind(TextColorCtl, textColor);
    Bind(FillCtl, fill);
}

QComboBox* CTimescaleDlg::Combo(int id) const
{
    return qobject_cast<QComboBox*>(Control(id));
}

// DoDataExchange dereferences the result directly, so each id it passes must be bound to a check
// box.
QCheckBox* CTimescaleDlg::Check(int id) const
{
    return qobject_cast<QCheckBox*>(Control(id));
}

CColorPicker* CTimescaleDlg::ColorPicker(int id) const
{
    return qobject_cast<CColorPicker*>(Control(id));
}

// Keeps the whole style in m_timeband besides the separate members, so that StoreSettings can
// start from it and preserve the values the dialog has no control for.
void CTimescaleDlg::LoadSettings(const CTimebandStyle& timeband)
{
    m_timeband = timeband;
    m_bandBy = timeband.Value(CTimebandStyle::Field);
    m_units = timeband.Value(CTimebandStyle::Units);
    m_count = timeband.Value(CTimebandStyle::Count);
    m_weekStart = timeband.Value(CTimebandStyle::WeekStart);
    // The check box asks the opposite of the stored value: Empty 0 means that empty bands are
    // hidden, which ticks the box. StoreSettings inverts it again.
    m_hideEmpty = timeband.Value(CTimebandStyle::Empty) == 0;
    m_position = timeband.Value(CTimebandStyle::Position);
    m_formatIndex = timeband.Value(CTimebandStyle::Format);
    m_countFrom = timeband.Value(CTimebandStyle::Origin);
    m_fullRange = timeband.Value(CTimebandStyle::Range) != 0;
    m_lineStyle = timeband.GetLineStyle();
    m_lineWidth = timeband.GetLineWidth();
    m_lineColor = static_cast<ColorRef>(timeband.GetLineColor());
    const CCellStyle& label = timeband.LabelCell();
    m_align = static_cast<int>(label.GetHAlign());
    m_fontName = label.Font().GetFaceName();
    // The size is stored as a negative number, so the sign is dropped for display: -8 shows as 8
    // points. StoreSettings puts the minus back.
    m_fontPoints = std::abs(label.Font().GetSize());
    m_bold = label.Font().IsBold();
    m_italic = label.Font().IsItalic();
    m_underline = label.Font().IsUnderline();
    m_textColor = static_cast<ColorRef>(label.Value(CCellStyle::Color));
    // The fill is converted to the form the picker shows, where "None" is an entry of its own.
    // StoreMixedFill makes the way back.
    m_fill = FillToShown(static_cast<ColorRef>(label.Value(CCellStyle::BkColor)));
    m_margins = {label.Value(CCellStyle::PadLeft), label.Value(CCellStyle::PadRight),
                 label.Value(CCellStyle::PadTop), label.Value(CCellStyle::PadBottom)};
    m_noTimescale = false;
}

void CTimescaleDlg::StoreSettings(CTimebandStyle& timeband) const
{
    // This has to come first, as it replaces the whole target with the loaded style; any value set
    // before it would be lost.
    timeband = m_timeband;
    // OK also switches on a timescale that was hidden before. With "No Timescale" the bands are
    // hidden, but the remaining values are still written and are there the next time the dialog is
    // opened.
    timeband.SetValue(CTimebandStyle::Show, m_noTimescale ? 0 : 1);
    timeband.SetValue(CTimebandStyle::Field, m_bandBy);
    timeband.SetValue(CTimebandStyle::Units, m_units);
    timeband.SetValue(CTimebandStyle::Count, m_count);
    timeband.SetValue(CTimebandStyle::WeekStart, m_weekStart);
    timeband.SetValue(CTimebandStyle::Empty, m_hideEmpty ? 0 : 1);
    timeband.SetValue(CTimebandStyle::Position, m_position);
    timeband.SetValue(CTimebandStyle::Format, m_formatIndex);
    timeband.SetValue(CTimebandStyle::Origin, m_countFrom);
    timeband.SetValue(CTimebandStyle::Range, m_fullRange ? 1 : 0);
    timeband.SetLine(m_lineStyle, m_lineWidth, static_cast<int>(m_lineColor));
    CCellStyle& label = timeband.LabelCell();
    label.SetHAlign(static_cast<LtAlign>(m_align));
    CTextFont& font = label.Font();
    // Strike-out and the text's rotation are not the dialog's: they stay.
    bool bold = false, italic = false, underline = false, strikeOut = false;
    int orientation = 0;
    // Only strikeOut and orientation are used from this call. The other three are unpacked because
    // the function returns all five, and the dialog's own check boxes replace them in the packed
    // style below.
    CTextFont::UnpackFontStyle(font.GetStyle(), bold, italic, underline, strikeOut, orientation);
    // An empty font name keeps the face the label already has. The size goes in negated, so 8
    // points are stored as -8.
    font.Set(m_fontName.isEmpty() ? font.GetFaceName() : m_fontName, -m_fontPoints,
             CTextFont::PackFontStyle(m_bold, m_italic, m_underline, strikeOut, orientation));
    label.SetValue(CCellStyle::Color, static_cast<int>(m_textColor));
    // Starts from the fill already in the style, lets StoreMixedFill apply the shown one to it,
    // and writes back whatever it then holds.
    ColorRef storedFill = static_cast<ColorRef>(label.Value(CCellStyle::BkColor));
    StoreMixedFill(m_fill, storedFill);
    label.SetValue(CCellStyle::BkColor, static_cast<int>(storedFill));
    label.SetValue(CCellStyle::PadLeft, m_margins.left);
    label.SetValue(CCellStyle::PadRight, m_margins.right);
    label.SetValue(CCellStyle::PadTop, m_margins.top);
    label.SetValue(CCellStyle::PadBottom, m_margins.bottom);
}

// Refills the format list only when the unit differs from the one it was last filled for. A refill
// loses the selection, so both callers set the index afterwards.
void CTimescaleDlg::FillFormats(int unitCode)
{
    if (unitCode == m_filledUnit)
        return;
    // The member starts at -1, so the first call always fills the list.
    m_filledUnit = unitCode;
    QStringList samples;
    m_project.GetDateTimeFormat().GetNumberingSamples(samples, unitCode);
    m_formatCombo->clear();
    m_formatCombo->addItems(samples);
}

// Reads the controls and not the members, because it also runs between exchanges, when the members
// may lag behind what is shown. With no unit selected the index is -1, which cannot equal Weeks,
// so the week start is disabled.
void CTimescaleDlg::UpdateEnabled()
{
    const int format = m_formatCombo->currentIndex();
    m_countFromCombo->setEnabled(TimescaleLabel::IsNumbered(format));
    m_weekStartCombo->setEnabled(m_unitsCombo->currentIndex() + kFirstListedUnit == CTimebandStyle::Weeks);
}

void CTimescaleDlg::OnUnitsChanged()
{
    // A new unit has its own labels: the first dated one is chosen. Only the
    // unit is read, so a count being typed is not refused meanwhile.
    const int unitIndex = m_unitsCombo->currentIndex();
    // Without a selection there is no unit to take labels from, so the unit and format stay as
    // they are.
    if (unitIndex < 0)
        return;
    m_units = unitIndex + kFirstListedUnit;
    m_formatIndex = TimescaleLabel::FirstDated;
    FillFormats(m_units);
    // A list shorter than the default position falls back to its last entry. For an empty list the
    // minimum is -1, which clears the selection.
    m_formatCombo->setCurrentIndex(std::min(TimescaleLabel::FirstDated, m_formatCombo->count() - 1));
    // Setting the index in code does not send activated, so the enabled states have to be
    // refreshed by hand.
    UpdateEnabled();
}

// When loading, both variable lists are filled before their values are selected, since an index or
// field can only be chosen from entries that exist. The enabled states are set last.
void CTimescaleDlg::DoDataExchange(CDataExchange& dx)
{
    const CFieldTitles* titles = &m_project.FieldTitles();
    if (!dx.m_bSaveAndValidate) {
        auto* bandBy = qobject_cast<QComboBox*>(Control(BandByCtl));
        SFieldChooserOptions dates;
        dates.date = true;
        std::vector<SFieldChoice> choices;
        FillFieldCombo(choices, dates, titles);
        // The list is rebuilt on each load, so the old entries must go or the fields would appear
        // twice. Each entry carries its field number as item data next to its title.
        bandBy->clear();
        for (const SFieldChoice& choice : choices)
            bandBy->addItem(choice.title, choice.field);
        // A unit outside the list borrows the label formats of the nearest listed one, such as
        // Hours for anything finer. The clamp affects the format list only and leaves m_units as
        // it was.
        FillFormats(std::clamp(m_units, kFirstListedUnit, kLastListedUnit));
    }
    DDX_FieldCombo(dx, BandByCtl, m_bandBy, titles);
    // The exchange works on a local index, so that a unit without a list entry is not overwritten
    // by a meaningless code.
    int unitIndex = m_units - kFirstListedUnit;
    DDX_CBIndex(dx, UnitsCtl, unitIndex);
    // With no entry selected the index is -1 and m_units keeps its loaded value, so a unit that
    // the list does not offer survives OK.
    if (dx.m_bSaveAndValidate && unitIndex >= 0)
        m_units = unitIndex + kFirstListedUnit;
    DDX_IntInRange(dx, CountCtl, m_count, 1, 2147483647);
    DDX_CBIndex(dx, WeekStartCtl, m_weekStart);
    ExchangeCheck(dx, *Check(HideEmptyCtl), m_hideEmpty);
    DDX_CBIndex(dx, PositionCtl, m_position);
    if (dx.m_bSaveAndValidate) {
        // An empty format list reports -1, which is stored as format 0.
        m_formatIndex = std::max(0, m_formatCombo->currentIndex());
    } else {
        // A label format past the unit's list shows its last entry.
        const int last = m_formatCombo->count() - 1;
        // With six formats and a loaded index of 9, last is 5 and the sixth entry is shown; OK
        // then stores 5. The empty list is handled apart because std::clamp needs its lower limit
        // not to exceed its upper one.
        m_formatCombo->setCurrentIndex(last < 0 ? -1 : std::clamp(m_formatIndex, 0, last));
    }
    DDX_CBIndex(dx, CountFromCtl, m_countFrom);
    ExchangeCheck(dx, *Check(FullRangeCtl), m_fullRange);
    DDX_CBIndex(dx, AlignCtl, m_align);
    // The line picker and the font combo are exchanged through their own members and methods, so
    // each direction is written out. Style and width travel together, since one picker holds both.
    if (dx.m_bSaveAndValidate) {
        m_lineStyle = m_linePicker->m_style;
        m_lineWidth = m_linePicker->m_width;
        m_fontName = m_fontCombo->FontName();
    } else {
        m_linePicker->SetLine(m_lineStyle, m_lineWidth);
        m_fontCombo->SetFontName(m_fontName);
    }
    DDX_ColorPicker(dx, LineColorCtl, m_lineColor);
    DDX_IntInRange(dx, SizeCtl, m_fontPoints, 1, 1638);
    ExchangeCheck(dx, *Check(BoldCtl), m_bold);
    ExchangeCheck(dx, *Check(ItalicCtl), m_italic);
    ExchangeCheck(dx, *Check(UnderlineCtl), m_underline);
    DDX_ColorPicker(dx, TextColorCtl, m_textColor);
    DDX_ColorPicker(dx, FillCtl, m_fill);
    // Runs after the unit and format combos have their final selections, because the enabled
    // states are derived from them.
    if (!dx.m_bSaveAndValidate)
        UpdateEnabled();
}

// The dialog holds a reference to the project only for the length of this call. The time band
// style is changed on OK alone.
bool EditTimescale(CTimebandStyle& timeband, const CProjectData& project, QWidget* parent)
{
    CTimescaleDlg dialog(project, parent);
    return RunChartFormatDialog(dialog, timeband);
}
