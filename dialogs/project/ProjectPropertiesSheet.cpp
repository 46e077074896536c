/*
 * Shows a project's summary texts and schedule settings on two pages and turns accepted changes
 * into one action in the document's history. LoadFromProject copies the project's properties into
 * the pages, which edit only those copies. After OK, SaveToRecord takes the project's values
 * afresh as "before" and combines them with the pages' values as "after". Nothing here writes to
 * the project itself: ShowProjectProperties hands both records to the history, and only when they
 * differ.
 */
#include "dialogs/project/ProjectPropertiesSheet.h"

#include "dialogs/base/RangeChecks.h"
#include "dialogs/controls/StepEdit.h"
#include "document/ProjectDocument.h"
#include "model/format/DataExchangeUtil.h"
#include "model/project/ProjectData.h"
#include "platform/DataExchange.h"
#include "platform/InstalledHook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

CInstalledHook<ProjectPropertiesRunner> installedPropertiesRunner;

// The position in this table is also the index into m_texts, and those texts are copied as a whole
// from and to the properties record. Reordering the rows would move texts to other fields.
constexpr struct
{
    int id;
    const char* label;
} kSummaryEdits[] = {
    {CSummaryInfoPage::TitleEdit, "&Title:"},       {CSummaryInfoPage::SubjectEdit, "&Subject:"},
    {CSummaryInfoPage::AuthorEdit, "&Author:"},     {CSummaryInfoPage::ManagerEdit, "&Manager:"},
    {CSummaryInfoPage::CompanyEdit, "C&ompany:"},   {CSummaryInfoPage::KeywordsEdit, "&Keywords:"},
    {CSummaryInfoPage::CommentsEdit, "&Comments:"},
};

// The critical slack is read and stepped in days unless it names its unit.
constexpr int kSlackDefaultUnit = 2;

} // namespace

CSummaryInfoPage::CSummaryInfoPage() : CPropertyPage(QStringLiteral("Summary"))
{
    auto* form = new QFormLayout(this);
    for (const auto& entry : kSummaryEdits) {
        // Comments get a multi-line edit, the other texts a single line.
        QWidget* edit = entry.id == CommentsEdit ? static_cast<QWidget*>(new QPlainTextEdit(this))
                                                 : static_cast<QWidget*>(new QLineEdit(this));
        Bind(entry.id, edit);
        // The form layout makes the edit the buddy of its label, so the letter after "&" moves the
        // focus there.
        form->addRow(QString::fromLatin1(entry.label), edit);
    }
}

void CSummaryInfoPage::DoDataExchange(CDataExchange& dx)
{
    for (std::size_t n = 0; n < std::size(kSummaryEdits); ++n)
        DDX_TextNoTabs(dx, kSummaryEdits[n].id, m_texts[n]);
}

CScheduleSettingsPage::CScheduleSettingsPage()
    : CPropertyPage(QStringLiteral("Settings")), m_placement(new QComboBox(this))
{
    auto* form = new QFormLayout(this);
    auto* symbol = new QLineEdit(this);
    Bind(SymbolEdit, symbol);
    form->addRow(QStringLiteral("Sym&bol:"), symbol);
    auto* digits = new QLineEdit(this);
    Bind(DigitsEdit, digits);
    form->addRow(QStringLiteral("D&ecimal digits:"), digits);
    Bind(PlacementCombo, m_placement);
    form->addRow(QStringLiteral("&Placement:"), m_placement);
    auto* fromStart = new QCheckBox(QStringLiteral("S&chedule from Project Start date"), this);
    Bind(FromStartCheck, fromStart);
    form->addRow(fromStart);
    auto* start = new QLineEdit(this);
    Bind(StartEdit, start);
    form->addRow(QStringLiteral("Project &Start date:"), start);
    auto* finish = new QLineEdit(this);
    Bind(FinishEdit, finish);
    form->addRow(QStringLiteral("Project &Finish date:"), finish);
    auto* notAvailable = new QLineEdit(this);
    Bind(NotAvailableEdit, notAvailable);
    form->addRow(QStringLiteral("Show &unknown dates as:"), notAvailable);
    auto* costs = new QCheckBox(QStringLiteral("Calculate Actual costs"), this);
    Bind(CostProgressCheck, costs);
    form->addRow(costs);
    auto* critical = new QCheckBox(QStringLiteral("Calculate multiple critical paths"), this);
    Bind(MultipleCriticalCheck, critical);
    form->addRow(critical);
    auto* slack = new CStepEdit(this);
    Bind(SlackEdit, slack);
    form->addRow(QStringLiteral("Tasks are critical if slack is less than or equal to: "), slack);
    auto* setDefault = new QPushButton(QStringLiteral("Set as &Default"), this);
    setDefault->setAutoDefault(false);
    Bind(SetAsDefaultButton, setDefault);
    form->addRow(setDefault);
    // textChanged and toggled also fire when the program sets the controls, so the samples and the
    // enabled date follow a load as well as the user.
    connect(symbol, &QLineEdit::textChanged, this, &CScheduleSettingsPage::FillPlacement);
    connect(fromStart, &QCheckBox::toggled, this, &CScheduleSettingsPage::EnableDates);
    connect(setDefault, &QPushButton::clicked, this, &CScheduleSettingsPage::SetAsDefault);
}

// Gives the page the project whose formats read and write its values; without one DoDataExchange
// does nothing. The project is not owned, and the stepper keeps a pointer to its number format, so
// the project must outlive the use of the page.
void CScheduleSettingsPage::SetProject(const CProjectData* project)
{
    m_project = project;
    if (!project)
        return;
    const CNumberFormat* format = &project->GetNumberFormat();
    dynamic_cast<CStepEdit*>(Control(SlackEdit))->SetStepper([format](CTextWindow& text, int steps) {
        format->StepDurationEdit(text, steps, kSlackDefaultUnit, true, true, true);
    });
}

void CScheduleSettingsPage::FillPlacement()
{
    const QString symbol = qobject_cast<QLineEdit*>(Control(SymbolEdit))->text();
    // Clearing the combo loses the choice, so its index is kept and set again. While the combo is
    // still empty the index is -1, which leaves nothing chosen.
    const int selected = m_placement->currentIndex();
    m_placement->clear();
    // The order is the meaning: the index is what currencyPlacement stores. For "$" the samples
    // are "$1", "1$", "$ 1" and "1 $".
    m_placement->addItems({symbol + QLatin1Char('1'), QLatin1Char('1') + symbol,
                           symbol + QStringLiteral(" 1"), QStringLiteral("1 ") + symbol});
    m_placement->setCurrentIndex(selected);
}

void CScheduleSettingsPage::EnableDates()
{
    // One date is the user's to enter and the other is locked, depending on which end the project
    // is scheduled from.
    const bool fromStart = qobject_cast<QCheckBox*>(Control(FromStartCheck))->isChecked();
    Control(StartEdit)->setEnabled(fromStart);
    Control(FinishEdit)->setEnabled(!fromStart);
}

void CScheduleSettingsPage::OnInitDialog()
{
    // The order matters: the combo needs its four samples, made with the symbol, before LoadData
    // can select one. FillPlacement is called directly because an empty symbol leaves the new edit
    // unchanged and sends no signal.
    qobject_cast<QLineEdit*>(Control(SymbolEdit))->setText(m_values.currencySymbol);
    FillPlacement();
    LoadData();
    // Called directly as well, since toggled is silent when the loaded state equals the one the
    // box already has.
    EnableDates();
}

void CScheduleSettingsPage::DoDataExchange(CDataExchange& dx)
{
    if (!m_project)
        return;
    DDX_TextNoTabs(dx, SymbolEdit, m_values.currencySymbol);
    DDV_MaxChars(dx, SymbolEdit, m_values.currencySymbol, 5);
    DDX_IntInRange(dx, DigitsEdit, m_values.currencyDigits, 0, 4);
    if (CComboWindow* combo = dx.ComboControl(PlacementCombo)) {
        // With nothing chosen the combo gives -1, which is stored as 0, the symbol directly before
        // the number.
        if (dx.m_bSaveAndValidate)
            m_values.currencyPlacement = std::max(combo->GetCurSel(), 0);
        else
            combo->SetCurSel(m_values.currencyPlacement);
    }
    // The check box exchange works on an int, so each flag makes a round trip through one; any
    // state other than 1 is stored as false.
    int fromStart = m_values.scheduleFromStart ? 1 : 0;
    DDX_TriStateCheck(dx, FromStartCheck, fromStart);
    m_values.scheduleFromStart = fromStart == 1;
    DDX_TextNoTabs(dx, NotAvailableEdit, m_values.notAvailableText);
    const CDateTimeFormat& dates = m_project->GetDateTimeFormat();
    dates.DDX_DateTime(dx, StartEdit, m_values.start, m_values.defaultStartTime);
    dates.DDX_DateTime(dx, FinishEdit, m_values.finish, m_values.defaultFinishTime);
    int costs = m_values.calculateCostProgress ? 1 : 0;
    DDX_TriStateCheck(dx, CostProgressCheck, costs);
    m_values.calculateCostProgress = costs == 1;
    int critical = m_values.multipleCriticalPaths ? 1 : 0;
    DDX_TriStateCheck(dx, MultipleCriticalCheck, critical);
    m_values.multipleCriticalPaths = critical == 1;
    // The unit and the three switches match those given to the stepper in SetProject, so a stepped
    // text is read by the same rules.
    m_project->GetNumberFormat().DDX_Duration(dx, SlackEdit, m_values.criticalSlack, kSlackDefaultUnit, true,
                                              true, true);
}

bool CScheduleSettingsPage::SetAsDefault()
{
    // Stores the controls into m_values first, so that the defaults are what is on screen. If that
    // fails, nothing is saved.
    if (!StoreData())
        return false;
    // Four settings are taken over. The currency, the dates and the scheduling direction are not
    // passed on and stay with the project.
    CScheduleSettings defaults;
    defaults.SetNotAvailableText(m_values.notAvailableText);
    defaults.SetCriticalSlack(m_values.criticalSlack);
    defaults.SetMultipleCriticalPaths(m_values.multipleCriticalPaths);
    defaults.SetCalculateCostProgress(m_values.calculateCostProgress);
    return defaults.SaveCalendarDefaults(CNumberFormat());
}

CProjectPropertiesSheet::CProjectPropertiesSheet(const QString& caption, bool summaryOnly, QWidget* parent,
                                                 int selectPage)
    : CPropertySheet(caption, parent, summaryOnly ? 0 : selectPage), m_summaryOnly(summaryOnly)
{
    AddPage(&m_summary);
    if (!summaryOnly)
        AddPage(&m_settings);
}

void CProjectPropertiesSheet::LoadFromProject(const CProjectData& project)
{
    const SProjectProperties now = SProjectProperties::Of(project);
    m_summary.Texts() = now.texts;
    // The project is set along with the values, because the page needs its date and number formats
    // to show them.
    m_settings.SetProject(&project);
    m_settings.Values() = now;
}

void CProjectPropertiesSheet::SaveToRecord(const CProjectData& project, SProjectProperties& after,
                                           SProjectProperties& before) const
{
    before = SProjectProperties::Of(project);
    // Without the settings page its part is taken from the project, so it cannot count as a
    // change.
    after = m_summaryOnly ? before : m_settings.Values();
    // The sheet has no field for the name, so the project's current one is carried over.
    after.name = before.name;
    after.texts = m_summary.Texts();
}

ProjectPropertiesRunner* SetProjectPropertiesRunner(ProjectPropertiesRunner* runner)
{
    return installedPropertiesRunner.Install(runner);
}

bool ShowProjectProperties(CProjectDocument& document, const QString& caption, bool summaryOnly, int page)
{
    CProjectData& project = document.GetProject();
    CProjectPropertiesSheet sheet(caption, summaryOnly, QApplication::activeWindow(), page);
    sheet.LoadFromProject(project);
    if (installedPropertiesRunner.Call(&QDialog::exec, sheet) != QDialog::Accepted)
        return false;
    SProjectProperties after, before;
    sheet.SaveToRecord(project, after, before);
    // OK without a change adds no step to the history and returns false, the same as Cancel.
    if (!after.Differs(before, summaryOnly))
        return false;
    document.GetHistory().AddAction(std::make_unique<CProjectPropertiesAction>(after, before, summaryOnly));
    return true;
}
