/*
 * Implements the Go To, Trace, Zoom, Planning Wizard, Task Dependency and Column Definition
 * dialogs. Each constructor builds the controls, and DoDataExchange moves values between them and
 * the dialog's members, loading or saving according to m_bSaveAndValidate. Choices and flags are
 * exchanged before the edits that depend on them, because a save skips the check of an edit that
 * the choice or the ending button makes irrelevant. RunCommandDialog runs a dialog through a hook
 * that can replace the real exec.
 */
#include "dialogs/commands/CommandDialogs.h"

#include "charts/lumtreeview/ZoomSteps.h"
#include "charts/network/NetworkDialogs.h"
#include "charts/sheet/TaskSheetEditing.h"
#include "dialogs/base/DialogHelpers.h"

#include "dialogs/base/RangeChecks.h"
#include "dialogs/controls/StepEdit.h"
#include "model/fields/FieldTable.h"
#include "model/fields/FieldTitleExchange.h"
#include "model/format/NumberFormat.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskLink.h"
#include "platform/DataExchange.h"
#include "platform/InstalledHook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

CInstalledHook<CommandDialogRunner> installedCommandRunner;

// The alignment of a choice of the alignment lists (in ColumnAlign's order).
ColumnAlign AlignOfIndex(int index)
{
    // The clamp covers a combo box with nothing selected: its index -1 becomes Left.
    return static_cast<ColumnAlign>(
        std::clamp(index, static_cast<int>(ColumnAlign::Left), static_cast<int>(ColumnAlign::Right)));
}

} // namespace

int RunCommandDialog(CDataDialog& dialog)
{
    // QDialog::exec is what runs by default; the returned number is compared with
    // QDialog::Accepted by callers such as the page connector dialog, so an installed runner has
    // to answer in the same terms.
    return installedCommandRunner.Call(&QDialog::exec, dialog);
}

CommandDialogRunner* SetCommandDialogRunner(CommandDialogRunner* runner)
{
    return installedCommandRunner.Install(runner);
}

// --- Go To -----------------------------------------------------------------------------------

CGoToDlg::CGoToDlg(QWidget* parent) : CDataDialog(parent), m_edit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Go To"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Task ID or VOK:"), m_edit);
    layout->addLayout(form);
    AddCommandButtons(*this, *layout);
    Bind(TextCtl, m_edit);
}

void CGoToDlg::DoDataExchange(CDataExchange& dx)
{
    // The text is stored just as typed, even when empty; telling a task ID from other text is left
    // to the caller.
    if (CTextWindow* text = dx.Control(TextCtl)) {
        if (dx.m_bSaveAndValidate)
            m_text = text->GetWindowText();
        else
            text->SetWindowText(m_text);
    }
}

// --- Trace -----------------------------------------------------------------------------------

CTraceDlg::CTraceDlg(QWidget* parent) : CDataDialog(parent)
{
    setWindowTitle(QStringLiteral("Trace"));
    auto* layout = new QVBoxLayout(this);
    // DirectionButton finds a button by the number of its direction, so the order of these texts
    // has to follow TraceDirection.
    m_directions = AddRadioGroup(
        *this, *layout,
        {QStringLiteral("Forwards"), QStringLiteral("Backwards"), QStringLiteral("Forwards &and Backwards")});
    m_critical = new QCheckBox(QStringLiteral("Trace only &critical tasks"), this);
    layout->addWidget(m_critical);
    auto* limitRow = new QHBoxLayout;
    m_limit = new QCheckBox(QStringLiteral("Limit trace to"), this);
    // DoDataExchange passes the same limits, 1 and 999, to its range check; change both together.
    m_countEdit = MakeCountEdit(*this, 1, 999);
    limitRow->addWidget(m_limit);
    limitRow->addWidget(m_countEdit);
    limitRow->addWidget(new QLabel(QStringLiteral("tasks forward or backward"), this));
    layout->addLayout(limitRow);
    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    // The button sets m_showAll, which DoDataExchange reads to leave the count unchecked.
    m_showAllButton = AddEndingButton(*this, *buttons, QStringLiteral("Show All Tasks"), m_showAll);
    // Typing a count implies wanting the limit. textEdited is not emitted by setText, so loading
    // the count does not tick the box.
    connect(LineEditOf(*m_countEdit), &QLineEdit::textEdited, this, [this] { m_limit->setChecked(true); });
    Bind(CountCtl, m_countEdit);
}

QAbstractButton* CTraceDlg::DirectionButton(TraceDirection direction) const
{
    return m_directions->button(static_cast<int>(direction));
}

void CTraceDlg::DoDataExchange(CDataExchange& dx)
{
    // m_limited has to be read before the count, as it decides whether the count is read. When the
    // count is skipped, m_count keeps its earlier value.
    ExchangeRadio(dx, *m_directions, m_direction);
    ExchangeCheck(dx, *m_critical, m_criticalOnly);
    ExchangeCheck(dx, *m_limit, m_limited);
    // The count matters only for a limited trace: an unlimited one, or
    // "Show All Tasks", never refuses what is left in the edit.
    if (!dx.m_bSaveAndValidate || (m_limited && !m_showAll))
        DDX_IntInRange(dx, CountCtl, m_count, 1, 999);
}

// --- Zoom ------------------------------------------------------------------------------------

CZoomDlg::CZoomDlg(QWidget* parent) : CDataDialog(parent)
{
    setWindowTitle(QStringLiteral("Zoom"));
    auto* layout = new QVBoxLayout(this);
    // These buttons are looked up by number in ChoiceButton, so the order of the texts is tied to
    // the values of m_choice.
    m_choices =
        AddRadioGroup(*this, *layout,
                      {QStringLiteral("200%"), QStringLiteral("100%"), QStringLiteral("75%"),
                       QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("Fit Chart Height"),
                       QStringLiteral("Fit Chart Width"), QStringLiteral("Fit Chart")});
    auto* customRow = new QHBoxLayout;
    auto* custom = new QRadioButton(QStringLiteral("Custom:"), this);
    // Custom shares a row with its edit and so is built by hand; joining the same group keeps it
    // exclusive with the other choices.
    m_choices->addButton(custom, ZoomChoice::Custom);
    // The limits 10 and 400 appear again in DoDataExchange's range check and have to stay equal to
    // these.
    m_percentEdit = MakeCountEdit(*this, 10, 400);
    customRow->addWidget(custom);
    customRow->addWidget(m_percentEdit);
    customRow->addWidget(new QLabel(QStringLiteral("%"), this));
    layout->addLayout(customRow);
    AddCommandButtons(*this, *layout);
    // clicked comes from the user and not from setChecked, so ticking Custom from the program does
    // not move the focus.
    connect(custom, &QRadioButton::clicked, this, [this] { FocusControl(m_percentEdit); });
    // Typing a percentage selects Custom, since otherwise the number typed would be ignored on
    // saving.
    connect(LineEditOf(*m_percentEdit), &QLineEdit::textEdited, this,
            [this] { m_choices->button(ZoomChoice::Custom)->setChecked(true); });
    Bind(PercentCtl, m_percentEdit);
}

QAbstractButton* CZoomDlg::ChoiceButton(int choice) const
{
    return m_choices->button(choice);
}

void CZoomDlg::DoDataExchange(CDataExchange& dx)
{
    // The choice is read first because it decides whether the percentage is checked. With any
    // other choice than Custom, m_percent keeps its earlier value, so a caller has to go by
    // m_choice.
    ExchangeRadio(dx, *m_choices, m_choice);
    // Only a percentage of the user's own is checked: a fit can leave the
    // chart below 10 %, and choosing "75%" then must not be refused.
    if (!dx.m_bSaveAndValidate || m_choice == ZoomChoice::Custom)
        DDX_IntInRange(dx, PercentCtl, m_percent, 10, 400);
}

// --- Planning Wizard -------------------------------------------------------------------------

CPlanningWizardDlg::CPlanningWizardDlg(const QString& taskName, QWidget* parent) : CDataDialog(parent)
{
    setWindowTitle(QStringLiteral("Planning Wizard"));
    // The shortened name is used in the explanation and in the choices, so a long task name does
    // not stretch the dialog.
    const QString name = ShownName(taskName);
    auto* layout = new QVBoxLayout(this);
    m_explanation = new QLabel(
        QStringLiteral(
            "'%1' is a summary task.\nDeleting it will delete all its subtasks as well.\n\nYou can:")
            .arg(name),
        this);
    layout->addWidget(m_explanation);
    // The order of the texts has to follow SummaryDeletion, whose values serve as button numbers
    // in ChoiceButton.
    m_choices = AddRadioGroup(*this, *layout,
                              {QStringLiteral("Delete '%1' and its subtasks.").arg(name),
                               QStringLiteral("Delete '%1' but keep its subtasks.").arg(name),
                               QStringLiteral("Cancel: don't delete any tasks.")});
    AddCommandButtons(*this, *layout);
}

QString CPlanningWizardDlg::ShownName(const QString& taskName)
{
    constexpr qsizetype kLongest = 40;
    // A name of 40 characters stays whole; one of 41 becomes its first 40 and three dots, 43 in
    // all.
    return taskName.size() > kLongest ? taskName.left(kLongest) + QStringLiteral("...") : taskName;
}

QAbstractButton* CPlanningWizardDlg::ChoiceButton(SummaryDeletion choice) const
{
    return m_choices->button(static_cast<int>(choice));
}

void CPlanningWizardDlg::DoDataExchange(CDataExchange& dx)
{
    // Keeping all tasks is one of the choices, so an accepted dialog can still mean that nothing
    // is to be deleted; the caller has to look at m_choice too.
    ExchangeRadio(dx, *m_choices, m_choice);
}

// --- Task Dependency -------------------------------------------------------------------------

namespace {

// Link type codes in the order of the dialog's list: FS, SS, FF, SF.
constexpr int kDependencyListTypes[] = {LinkType::FinishToStart, LinkType::StartToStart,
                                        LinkType::FinishToFinish, LinkType::StartToFinish};

} // namespace

CTaskDependencyDlg::CTaskDependencyDlg(const CNumberFormat& format, int defaultUnit, QWidget* parent)
    : CDataDialog(parent), m_format(format), m_defaultUnit(defaultUnit)
{
    setWindowTitle(QStringLiteral("Task Dependency"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* from = new QLabel(this);
    auto* to = new QLabel(this);
    form->addRow(QStringLiteral("From:"), from);
    form->addRow(QStringLiteral("To:"), to);
    m_typeCombo = new QComboBox(this);
    // The first four entries share their indexes with kDependencyListTypes, so the two orders have
    // to change together. "(None)" comes last and has no link type code.
    m_typeCombo->addItems({QStringLiteral("Finish-to-Start (FS)"), QStringLiteral("Start-to-Start (SS)"),
                           QStringLiteral("Finish-to-Finish (FF)"), QStringLiteral("Start-to-Finish (SF)"),
                           QStringLiteral("(None)")});
    m_lagEdit = new CStepEdit(this);
    // Wide enough for a lag such as "-12.5ed" with its arrows.
    m_lagEdit->setMinimumWidth(m_lagEdit->fontMetrics().horizontalAdvance(QStringLiteral("-999.99ewk")) + 30);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Type:"), this));
    row->addWidget(m_typeCombo, 1);
    row->addWidget(new QLabel(QStringLiteral("Lag:"), this));
    row->addWidget(m_lagEdit);
    layout->addLayout(form);
    layout->addLayout(row);
    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    // The button sets m_delete, which makes DoDataExchange leave the lag unread.
    m_deleteButton = AddEndingButton(*this, *buttons, QStringLiteral("Delete"), m_delete);
    // The arrows step the lag in the plan's default duration unit.
    m_lagEdit->SetStepper([this](CTextWindow& text, int steps) {
        m_format.StepDurationEdit(text, steps, m_defaultUnit, true, true, false);
    });
    connect(m_typeCombo, &QComboBox::currentIndexChanged, this, [this] { EnableLag(); });
    Bind(FromCtl, from);
    Bind(ToCtl, to);
    Bind(TypeCtl, m_typeCombo);
    Bind(LagCtl, m_lagEdit);
}

int CTaskDependencyDlg::IndexOfLinkType(int type)
{
    const auto* found = std::find(std::begin(kDependencyListTypes), std::end(kDependencyListTypes), type);
    // Start-to-Start is found at index 1; a code that is not in the table is shown as "(None)".
    return found == std::end(kDependencyListTypes) ? kNone : int(found - std::begin(kDependencyListTypes));
}

int CTaskDependencyDlg::LinkTypeOfIndex(int index)
{
    // The reverse of IndexOfLinkType: index 1 gives Start-to-Start, while "(None)" and an empty
    // selection (-1) give -1, which the caller has to tell from a link type.
    return index >= 0 && index < kNone ? kDependencyListTypes[index] : -1;
}

void CTaskDependencyDlg::EnableLag()
{
    const int index = m_typeCombo->currentIndex();
    // A lag needs a link, so the edit is open for the real types only, the same range that
    // DoDataExchange tests before reading it.
    m_lagEdit->setEnabled(index >= 0 && index < kNone);
}

void CTaskDependencyDlg::DoDataExchange(CDataExchange& dx)
{
    // The two task names are labels, so they are written on loading and never read back.
    if (!dx.m_bSaveAndValidate) {
        dx.Control(FromCtl)->SetWindowText(m_from);
        dx.Control(ToCtl)->SetWindowText(m_to);
    }
    // m_type holds the list index, not the link type code; IndexOfLinkType and LinkTypeOfIndex
    // convert between them. It is read before the lag because the test below depends on it.
    if (CComboWindow* combo = dx.ComboControl(TypeCtl)) {
        if (dx.m_bSaveAndValidate)
            m_type = combo->GetCurSel();
        else
            combo->SetCurSel(m_type);
    }
    // "(None)" and "Delete" keep no lag: what the edit holds is neither
    // read nor refused.
    if (!dx.m_bSaveAndValidate || (m_type >= 0 && m_type < kNone && !m_delete))
        m_format.DDX_Duration(dx, LagCtl, m_lag, m_defaultUnit, true, true, false);
    // Selecting the index that is already current sends no signal: the list starts at 0, so
    // loading type 0 would not reach EnableLag by itself.
    if (!dx.m_bSaveAndValidate)
        EnableLag();
}

// --- Column Definition -----------------------------------------------------------------------

CColumnDefinitionDlg::CColumnDefinitionDlg(const CProjectData& project, QWidget* parent)
    : CDataDialog(parent), m_project(project)
{
    setWindowTitle(QStringLiteral("Column Definition"));
    m_fieldList.includeBlank = true;
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_fieldCombo = new QComboBox(this);
    m_titleEdit = new QLineEdit(this);
    m_formatCombo = new QComboBox(this);
    m_titleAlignCombo = new QComboBox(this);
    m_dataAlignCombo = new QComboBox(this);
    const QStringList alignments = {QStringLiteral("Left"), QStringLiteral("Center"),
                                    QStringLiteral("Right")};
    m_titleAlignCombo->addItems(alignments);
    m_dataAlignCombo->addItems(alignments);
    // These limits are repeated in DoDataExchange's range check and have to agree with it.
    m_widthEdit = MakeCountEdit(*this, 1, 999);
    form->addRow(QStringLiteral("Field:"), m_fieldCombo);
    form->addRow(QStringLiteral("Title:"), m_titleEdit);
    form->addRow(QStringLiteral("Format:"), m_formatCombo);
    form->addRow(QStringLiteral("Align title:"), m_titleAlignCombo);
    form->addRow(QStringLiteral("Align &data:"), m_dataAlignCombo);
    form->addRow(QStringLiteral("Width:"), m_widthEdit);
    layout->addLayout(form);
    QDialogButtonBox* buttons = AddCommandButtons(*this, *layout);
    // The button sets m_bestFit, which tells the caller to fit the column and the save to skip the
    // width.
    m_bestFitButton = AddEndingButton(*this, *buttons, QStringLiteral("Best Fit"), m_bestFit);
    // The user's choice of field: a field of another kind gets its own
    // formats, starting from the first.
    connect(m_fieldCombo, &QComboBox::activated, this, [this](int index) {
        // The activated signal comes only from the user, so loading does not reset the format. If
        // the new field shares the old one's formats, FillFormats returns false and the chosen
        // format stays.
        if (FillFormats(int(m_fieldCombo->itemData(index).toInt())))
            m_formatCombo->setCurrentIndex(m_formatCombo->count() > 0 ? 0 : -1);
    });
    Bind(FieldCtl, m_fieldCombo);
    Bind(TitleCtl, m_titleEdit);
    Bind(FormatCtl, m_formatCombo);
    Bind(WidthCtl, m_widthEdit);
}

bool CColumnDefinitionDlg::FillFormats(int field)
{
    const FieldEntry& entry = FieldEntryOf(field);
    // The slot counts for list fields only, as two of them can offer different choices. Elsewhere
    // -1 stands in, so that two fields of the same kind compare equal.
    const int slot = entry.kind == FieldKind::List ? entry.slot : -1;
    if (entry.kind == m_formatKind && slot == m_formatSlot)
        return false;
    // The kind and slot describe what the combo box now holds, so they have to be updated whenever
    // it is refilled; otherwise the test above would keep a stale list.
    m_formatKind = entry.kind;
    m_formatSlot = slot;
    QStringList choices;
    m_project.GetFieldChoices(entry.kind, entry.slot, choices);
    m_formatCombo->clear();
    m_formatCombo->addItems(choices);
    return true;
}

void CColumnDefinitionDlg::DoDataExchange(CDataExchange& dx)
{
    const CFieldTitles* titles = &m_project.FieldTitles();
    if (!dx.m_bSaveAndValidate) {
        std::vector<SFieldChoice> choices;
        FillFieldCombo(choices, m_fieldList, titles);
        // The list is rebuilt on every load, so the old entries go first. Each item carries its
        // field number as data, which the handler in the constructor reads to find the formats.
        m_fieldCombo->clear();
        for (const SFieldChoice& choice : choices)
            m_fieldCombo->addItem(choice.title, choice.field);
        // At start the list only follows the field; the column's format stays.
        FillFormats(m_fieldId);
    }
    // This comes after the filling, since a field can be selected only once the list contains it.
    DDX_FieldCombo(dx, FieldCtl, m_fieldId, titles);
    if (CTextWindow* text = dx.Control(TitleCtl)) {
        if (dx.m_bSaveAndValidate)
            m_title = text->GetWindowText();
        else
            text->SetWindowText(m_title);
    }
    if (dx.m_bSaveAndValidate) {
        // A field without formats leaves the combo box empty at index -1, which is stored as 0.
        m_formatIndex = std::max(0, m_formatCombo->currentIndex());
        m_titleAlign = AlignOfIndex(m_titleAlignCombo->currentIndex());
        m_dataAlign = AlignOfIndex(m_dataAlignCombo->currentIndex());
    } else {
        // A stored format beyond the list falls back to the last one: index 7 with 3 formats
        // selects 2. The count is tested first because std::clamp needs an upper bound not below
        // the lower one, and an empty list would give -1.
        m_formatCombo->setCurrentIndex(
            m_formatCombo->count() > 0 ? std::clamp(m_formatIndex, 0, m_formatCombo->count() - 1) : -1);
        m_titleAlignCombo->setCurrentIndex(static_cast<int>(m_titleAlign));
        m_dataAlignCombo->setCurrentIndex(static_cast<int>(m_dataAlign));
    }
    // "Best Fit" sets the width by the content: what the edit holds is not asked for.
    if (!dx.m_bSaveAndValidate || !m_bestFit)
        DDX_IntInRange(dx, WidthCtl, m_width, 1, 999);
}
