#pragma once

#include "dialogs/base/PropertyPage.h"
#include "dialogs/base/PropertySheet.h"
#include "document/ProjectPropertiesAction.h"

#include <functional>

class CProjectData;
class CProjectDocument;
class QComboBox;

// "Summary": the project's title, subject, author, manager, company,
// keywords and comments.
class CSummaryInfoPage : public CPropertyPage
{
public:
    enum : int {
        TitleEdit = 1016,
        SubjectEdit = 1017,
        AuthorEdit = 1018,
        ManagerEdit = 1044,
        CompanyEdit = 1073,
        KeywordsEdit = 1074,
        CommentsEdit = 1090,
    };
    CSummaryInfoPage();
    std::array<QString, 7>& Texts() { return m_texts; }
    const std::array<QString, 7>& Texts() const { return m_texts; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    std::array<QString, 7> m_texts; // in the order of SProjectProperties::kSummaryFields
};

// "Settings": the project's money display, its dates and how it is
// scheduled. The placement list shows the symbol as typed: with "EUR" its
// entries read "EUR1", "1EUR", "EUR 1" and "1 EUR".
class CScheduleSettingsPage : public CPropertyPage
{
public:
    enum : int {
        SymbolEdit = 1073,
        DigitsEdit = 1074,
        PlacementCombo = 1019,
        FromStartCheck = 1040,
        NotAvailableEdit = 1133,
        StartEdit = 1090,
        FinishEdit = 1091,
        CostProgressCheck = 1059,
        MultipleCriticalCheck = 1041,
        SlackEdit = 1045,
        SetAsDefaultButton = 1033,
    };
    CScheduleSettingsPage();
    void SetProject(const CProjectData* project);
    SProjectProperties& Values() { return m_values; }
    const SProjectProperties& Values() const { return m_values; }
    QComboBox* Placement() const { return m_placement; }
    // "Set as Default": the missing-date text, the critical slack and the
    // two calculation flags become the defaults of new projects, when the
    // page's values validate. False when nothing was written.
    bool SetAsDefault();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void FillPlacement();
    void EnableDates();

    const CProjectData* m_project = nullptr; // not owned
    SProjectProperties m_values;
    QComboBox* m_placement; // owned by the page
};

// The project's properties: "Summary" and, unless it is opened in its
// summary-only form, "Settings". It never changes the project: after OK
// `SaveToRecord` gives the properties before and after, and the caller adds
// the "Project Information" action only when they differ.
class CProjectPropertiesSheet : public CPropertySheet
{
public:
    CProjectPropertiesSheet(const QString& caption, bool summaryOnly, QWidget* parent = nullptr,
                            int selectPage = 0);

    void LoadFromProject(const CProjectData& project);
    void SaveToRecord(const CProjectData& project, SProjectProperties& after,
                      SProjectProperties& before) const;
    bool IsSummaryOnly() const { return m_summaryOnly; }

    CSummaryInfoPage& SummaryPage() { return m_summary; }
    CScheduleSettingsPage& SettingsPage() { return m_settings; }

private:
    bool m_summaryOnly;
    CSummaryInfoPage m_summary;
    CScheduleSettingsPage m_settings;
};

// Opens the sheet on the document's project (page 0 "Summary", 1
// "Settings") and adds the "Project Information" action after OK when
// something changed. False when cancelled or nothing changed.
bool ShowProjectProperties(CProjectDocument& document, const QString& caption, bool summaryOnly, int page);
// Runs a prepared sheet (QDialog::Accepted or Rejected); tests fill it in.
using ProjectPropertiesRunner = std::function<int(CProjectPropertiesSheet&)>;
[[nodiscard]] ProjectPropertiesRunner* SetProjectPropertiesRunner(ProjectPropertiesRunner* runner);
