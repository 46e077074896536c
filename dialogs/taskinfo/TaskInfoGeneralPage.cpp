/*
 * Shows and edits a task's main values: name, duration, progress, work, cost, dates, constraint
 * and resources. The table kGeneralRows drives the building of the form, its captions, its widths
 * and the remembered texts. SetProject must run before the page is initialised, since OnInitDialog
 * enables, fills and sizes the controls by the project and row it stored. DoDataExchange moves
 * values between m_values and the controls, and on saving it reads back only those texts that
 * differ from what was last shown.
 */
#include "dialogs/taskinfo/TaskInfoGeneralPage.h"

#include "dialogs/controls/StepEdit.h"
#include "dialogs/project/AssignResourceDialog.h"
#include "model/fields/FieldTitleExchange.h"
#include "model/fields/TaskKind.h"
#include "model/format/DataExchangeUtil.h"
#include "model/format/EnumWords.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "platform/DataExchange.h"
#include "platform/InstalledHook.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Held once for the whole program, so an installed prompt serves every page, not just one.
CInstalledHook<CTaskInfoGeneralPage::AssignResourcesPrompt> installedAssignPrompt;

// Label, control and field of each row of the page, in the order of the form.
struct SGeneralRow
{
    int label;
    int control;
    int field;
};
// The resource row must stay last: the constructor puts the Resources button beside the last row
// made from this table.
constexpr SGeneralRow kGeneralRows[] = {
    {CTaskInfoGeneralPage::NameLabel, CTaskInfoGeneralPage::NameEdit, FieldId::Name},
    {CTaskInfoGeneralPage::DurationLabel, CTaskInfoGeneralPage::DurationEdit, FieldId::Duration},
    {CTaskInfoGeneralPage::PercentLabel, CTaskInfoGeneralPage::PercentEdit, FieldId::PercentComplete},
    {CTaskInfoGeneralPage::VokLabel, CTaskInfoGeneralPage::VokEdit, FieldId::Vok},
    {CTaskInfoGeneralPage::WorkLabel, CTaskInfoGeneralPage::WorkEdit, FieldId::Work},
    {CTaskInfoGeneralPage::CostLabel, CTaskInfoGeneralPage::CostEdit, FieldId::Cost},
    {CTaskInfoGeneralPage::StartLabel, CTaskInfoGeneralPage::StartEdit, FieldId::Start},
    {CTaskInfoGeneralPage::FinishLabel, CTaskInfoGeneralPage::FinishEdit, FieldId::Finish},
    {CTaskInfoGeneralPage::ConstraintTypeLabel, CTaskInfoGeneralPage::ConstraintTypeCombo,
     FieldId::ConstraintType},
    {CTaskInfoGeneralPage::ConstraintDateLabel, CTaskInfoGeneralPage::ConstraintDateEdit,
     FieldId::ConstraintDate},
    {CTaskInfoGeneralPage::ResourceLabel, CTaskInfoGeneralPage::ResourceEdit, FieldId::ResourceNames},
};

// These four become CStepEdit controls. SetProject sets a stepper on each of them without checking
// for null, so both lists must name the same controls.
bool IsStepped(int control)
{
    return control == CTaskInfoGeneralPage::PercentEdit || control == CTaskInfoGeneralPage::CostEdit ||
           control == CTaskInfoGeneralPage::DurationEdit || control == CTaskInfoGeneralPage::WorkEdit;
}

} // namespace

CTaskInfoGeneralPage::CTaskInfoGeneralPage() : CPropertyPage(QStringLiteral("General"))
{
    // The controls are made in the order of the form, which Tab follows.
    auto* layout = new QGridLayout(this);
    int row = 0;
    for (const SGeneralRow& entry : kGeneralRows) {
        auto* label = new QLabel(this);
        Bind(entry.label, label);
        QWidget* control = nullptr;
        // The combo is also kept in a member, because OnInitDialog fills it and DoDataExchange
        // reads its index directly.
        if (entry.control == ConstraintTypeCombo)
            control = m_constraintType = new QComboBox(this);
        else if (IsStepped(entry.control))
            control = new CStepEdit(this);
        else
            control = new QLineEdit(this);
        Bind(entry.control, control);
        label->setBuddy(control);
        layout->addWidget(label, row, 0);
        layout->addWidget(control, row, 1);
        ++row;
    }
    m_resourceButton = new QPushButton(QStringLiteral("Resources >>"), this);
    Bind(ResourceButton, m_resourceButton);
    // After the 11 table rows row is 11, so row - 1 is the resource row.
    layout->addWidget(m_resourceButton, row - 1, 2);
    // The task's calendar is shown, never typed: it comes with the plan.
    m_calendarLabel = new QLabel(QStringLiteral("Calendar:"), this);
    m_calendar = new QLineEdit(this);
    Bind(CalendarLabel, m_calendarLabel);
    Bind(CalendarEdit, m_calendar);
    m_calendar->setReadOnly(true);
    m_calendarLabel->setBuddy(m_calendar);
    layout->addWidget(m_calendarLabel, row, 0);
    layout->addWidget(m_calendar, row, 1);
    ++row;
    // The empty row below the calendar takes the spare height, so the rows above stay together.
    layout->setRowStretch(row, 1);
    connect(m_resourceButton, &QPushButton::clicked, this, &CTaskInfoGeneralPage::OnResources);
}

void CTaskInfoGeneralPage::SetProject(CProjectData* project, int row, bool summary)
{
    m_project = project;
    m_row = row;
    m_summary = summary;
    if (!project)
        return;
    // The steppers below keep these two pointers, so the project must live as long as they may be
    // called. The units are copied instead: a default unit changed later takes effect only after
    // another SetProject.
    const CNumberFormat* format = &project->GetNumberFormat();
    const CCurrencyFormat* money = &project->GetCurrencyFormat();
    const int durationUnit = project->Settings().DefaultDurationUnit();
    const int workUnit = project->Settings().DefaultWorkUnit();
    // The arrows step each value in its own unit, up for positive steps.
    StepEdit(PercentEdit)->SetStepper([format](CTextWindow& text, int steps) {
        // Stepping is bounded to 0 to 100 percent.
        format->StepPercentEdit(text, steps, 0, 100);
    });
    StepEdit(CostEdit)->SetStepper(
        [money](CTextWindow& text, int steps) { money->StepMoneyEdit(text, steps); });
    StepEdit(DurationEdit)->SetStepper([format, durationUnit](CTextWindow& text, int steps) {
        format->StepDurationEdit(text, steps, durationUnit, true, false, true);
    });
    StepEdit(WorkEdit)->SetStepper([format, workUnit](CTextWindow& text, int steps) {
        format->StepDurationEdit(text, steps, workUnit, false, false, false);
    });
}

// Finds the line edit behind a control id, whether it is the control itself or a child inside a
// CStepEdit. The constraint combo has none and gives null, which the loops over kGeneralRows check
// for.
QLineEdit* CTaskInfoGeneralPage::Edit(int id) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id)))
        return edit;
    if (auto* step = dynamic_cast<CStepEdit*>(Control(id)))
        return step->findChild<QLineEdit*>();
    return nullptr;
}

CStepEdit* CTaskInfoGeneralPage::StepEdit(int id) const
{
    return dynamic_cast<CStepEdit*>(Control(id));
}

CTaskInfoGeneralPage::AssignResourcesPrompt*
CTaskInfoGeneralPage::SetAssignResourcesPrompt(AssignResourcesPrompt* prompt)
{
    return installedAssignPrompt.Install(prompt);
}

// Assigning needs both a resource to choose from and a field the task may change. OnInitDialog
// applies the answer to the edit, its button and its label together.
bool CTaskInfoGeneralPage::ResourcesUsable() const
{
    return m_project && !m_project->Resources().GetResourceNames().isEmpty() &&
           !m_project->IsFieldReadOnly(m_row, FieldId::ResourceNames, TaskKindOf(m_summary));
}

// Only ever disables: a control that was disabled once is not enabled again when the field becomes
// writable.
void CTaskInfoGeneralPage::DisableField(int field, std::initializer_list<int> controls)
{
    if (!m_project || !m_project->IsFieldReadOnly(m_row, field, TaskKindOf(m_summary)))
        return;
    for (const int id : controls)
        if (QWidget* control = Control(id))
            control->setEnabled(false);
}

void CTaskInfoGeneralPage::OnInitDialog()
{
    // The combo's index is the constraint type.
    m_constraintType->clear();
    if (m_project) {
        const CProjectLocale& table = GetFieldTable();
        const int list = table.GetFieldSlot(FieldId::ConstraintType);
        // Items are added in value order from 0, which is what lets DoDataExchange store the
        // combo's index as the type.
        for (int value = 0; value < table.GetEnumValueCount(list); ++value)
            m_constraintType->addItem(
                table.GetEnumText(m_project->GetLanguage(), list, value, EnumStyle::Plain));
    }
    const bool resources = ResourcesUsable();
    for (const int id : {int(ResourceEdit), int(ResourceButton), int(ResourceLabel)})
        Control(id)->setEnabled(resources);
    DisableField(FieldId::Duration, {DurationEdit, DurationLabel});
    DisableField(FieldId::Work, {WorkEdit, WorkLabel});
    DisableField(FieldId::Cost, {CostEdit, CostLabel});
    DisableField(FieldId::Start, {StartEdit, StartLabel});
    DisableField(FieldId::Finish, {FinishEdit, FinishLabel});
    DisableField(FieldId::ConstraintType, {ConstraintTypeCombo, ConstraintTypeLabel});
    DisableField(FieldId::ConstraintDate, {ConstraintDateEdit, ConstraintDateLabel});
    DisableField(FieldId::Name, {NameEdit, NameLabel});
    DisableField(FieldId::PercentComplete, {PercentEdit, PercentLabel});
    DisableField(FieldId::Vok, {VokEdit, VokLabel});
    ShowCalendar();
    // Comes after the enabling above, because the exchange skips a disabled resource edit on
    // loading too.
    LoadData();
    // Comes last, because it measures the texts and calendar name just filled in.
    FitToContents();
}

void CTaskInfoGeneralPage::ShowCalendar()
{
    // A project without task calendars does not show the row at all.
    const bool shown = m_project && !m_project->TaskCalendars().IsEmpty();
    m_calendarLabel->setVisible(shown);
    m_calendar->setVisible(shown);
    if (!shown)
        return;
    // A summary counts in the project's calendar whatever it names.
    const QString name =
        m_summary ? QString() : m_project->TaskCalendars().NameOf(m_project->GetTaskUID(m_row));
    // An empty name, from a summary or from a task that names no calendar, is shown as the
    // project's calendar.
    m_calendar->setText(name.isEmpty() ? QStringLiteral("The project's calendar") : name);
}

void CTaskInfoGeneralPage::FitToContents()
{
    // Every value shows whole (a long name, a date with its time, the
    // longest constraint type), and a name has room to grow.
    constexpr int kNameLetters = 40, kValueLetters = 12;
    m_constraintType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const SGeneralRow& entry : kGeneralRows) {
        QLineEdit* edit = Edit(entry.control);
        if (edit == nullptr)
            continue;
        const QFontMetrics metrics(edit->font());
        const bool wide = entry.control == NameEdit || entry.control == ResourceEdit;
        // The width in letters is a minimum that a longer text overrides. With an average letter
        // of 7 pixels a name gets at least 280 and a date 84, but a date that measures 110 gets
        // 110.
        const int letters = metrics.averageCharWidth() * (wide ? kNameLetters : kValueLetters);
        // The frame and the text margins the edit draws round its text.
        const int frame = edit->sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
        // At least 8 pixels are added for the frame, even if the style reports less.
        edit->setMinimumWidth(std::max(letters, metrics.horizontalAdvance(edit->text())) +
                              std::max(frame, 8));
    }
    // The calendar edit is not in kGeneralRows, so it is measured on its own.
    const QFontMetrics metrics(m_calendar->font());
    m_calendar->setMinimumWidth(metrics.horizontalAdvance(m_calendar->text()) + 16);
}

void CTaskInfoGeneralPage::DoDataExchange(CDataExchange& dx)
{
    if (!m_project)
        return;
    // One body serves both directions: each DDX call fills the control on loading and reads it on
    // saving.
    const bool saving = dx.m_bSaveAndValidate;
    if (!saving)
        for (const SGeneralRow& entry : kGeneralRows)
            DDX_FieldTitleLabel(dx, entry.label, entry.field, &m_project->FieldTitles());
    // A value whose text the user left as the page showed it keeps the
    // value it has: the text holds less (1.04 days for 500 minutes, two
    // decimals of money, a date's year in two digits), and reading it back
    // would change what the user did not touch.
    const auto exchanged = [&](int id) { return !saving || Edit(id)->text() != m_shownTexts.value(id); };
    const CNumberFormat& format = m_project->GetNumberFormat();
    const CScheduleSettings& settings = m_project->Settings();
    if (exchanged(NameEdit))
        DDX_TextNoTabs(dx, NameEdit, m_values.name);
    if (exchanged(VokEdit))
        DDX_TextNoTabs(dx, VokEdit, m_values.vok);
    // A disabled resource edit is left out both ways, so the task's resources keep their value
    // when they cannot be assigned here.
    if (Control(ResourceEdit)->isEnabled() && exchanged(ResourceEdit))
        DDX_ResourceList(dx, ResourceEdit, m_values.resources, format, m_project->Resources());
    if (CComboWindow* combo = dx.ComboControl(ConstraintTypeCombo)) {
        // The index is taken as it is, so it is -1 when nothing is selected.
        if (saving)
            m_values.constraintType = combo->GetCurSel();
        else
            combo->SetCurSel(m_values.constraintType);
    }
    if (exchanged(PercentEdit))
        format.DDX_Percent(dx, PercentEdit, m_values.percent);
    if (exchanged(CostEdit))
        m_project->GetCurrencyFormat().DDX_Money(dx, CostEdit, m_values.cost);
    if (exchanged(DurationEdit))
        format.DDX_Duration(dx, DurationEdit, m_values.duration, settings.DefaultDurationUnit(), true, false,
                            true);
    if (exchanged(WorkEdit))
        format.DDX_Duration(dx, WorkEdit, m_values.work, settings.DefaultWorkUnit(), false, false, false);
    const CDateTimeFormat& dates = m_project->GetDateTimeFormat();
    // Start and finish are given different default times of day, the project's default start time
    // here and its default finish time below.
    if (exchanged(StartEdit))
        dates.DDX_DateTime(dx, StartEdit, m_values.start, settings.DefaultStartTime());
    if (exchanged(FinishEdit))
        dates.DDX_DateTime(dx, FinishEdit, m_values.finish, settings.DefaultFinishTime());
    // The time of day a typed constraint date takes follows the type chosen now.
    const int type = saving ? m_constraintType->currentIndex() : m_values.constraintType;
    // With no type selected the index is -1, and the default time is asked for type 0 instead.
    if (exchanged(ConstraintDateEdit))
        dates.DDX_DateTime(dx, ConstraintDateEdit, m_values.constraintDate,
                           m_project->GetDefaultTimeForConstraint(type < 0 ? 0 : type));
    // Remembers the texts as they stand after formatting, for the comparison on saving. With a day
    // of 480 minutes, 500 minutes show as 1.04 days, which would read back as about 499; as the
    // text is unchanged, the stored 500 is kept.
    if (!saving)
        for (const SGeneralRow& entry : kGeneralRows)
            if (const QLineEdit* edit = Edit(entry.control))
                m_shownTexts.insert(entry.control, edit->text());
}

void CTaskInfoGeneralPage::OnResources()
{
    if (!m_project)
        return;
    QLineEdit* edit = Edit(ResourceEdit);
    // The prompt works on a copy, so cancelling leaves the edit as it was.
    QString text = edit->text();
    const QStringList names = m_project->Resources().GetResourceNames();
    // The prompt to use when no other is installed: the modal dialog, which separates names by the
    // project's list separator.
    const auto askByDialog = [this](const QStringList& resources, QString& assigned) {
        return RunAssignResourceDialog(resources, assigned, m_project->GetListSeparator(), window());
    };
    // Only the edit's text changes here; m_values.resources follows at the next save, when the
    // text is parsed like a typed one.
    if (installedAssignPrompt.Call(askByDialog, names, text))
        edit->setText(text);
}
