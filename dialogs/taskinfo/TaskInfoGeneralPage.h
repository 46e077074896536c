#pragma once

#include "dialogs/base/PropertyPage.h"
#include "dialogs/taskinfo/TaskInfoValues.h"

#include <QHash>
#include <QString>

#include <functional>

class CProjectData;
class CStepEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "General": the task's main fields (name, duration, % complete, code,
// work, cost, start, finish, constraint and resources) with the exchange
// rules of their kinds. A field the task does not allow to change (a
// summary's rolled-up start, for instance) shows its controls disabled.
// In a chart whose tasks work in calendars of their own (a plan read into
// a chart of its own brings them), the task's calendar shows read-only
// below: its name, or that it works in the project's calendar.
class CTaskInfoGeneralPage : public CPropertyPage
{
public:
    // Control ids of the page's controls.
    enum : int {
        NameEdit = 1016,
        VokEdit = 1090,
        PercentEdit = 1017,
        CostEdit = 1018,
        StartEdit = 1074,
        FinishEdit = 1091,
        DurationEdit = 1044,
        WorkEdit = 1073,
        ResourceEdit = 1115,
        ResourceButton = 1033,
        ConstraintTypeCombo = 1019,
        ConstraintDateEdit = 1133,
        NameLabel = 1049,
        VokLabel = 1050,
        PercentLabel = 1051,
        CostLabel = 1110,
        DurationLabel = 1111,
        WorkLabel = 1112,
        StartLabel = 1113,
        FinishLabel = 1114,
        ResourceLabel = 1116,
        ConstraintTypeLabel = 1139,
        ConstraintDateLabel = 1140,
        CalendarEdit = 1141,
        CalendarLabel = 1142,
    };

    CTaskInfoGeneralPage();

    void SetProject(CProjectData* project, int row, bool summary);
    // The page's copy of the values (set by the sheet before it is shown).
    STaskInfoValues& Values() { return m_values; }
    const STaskInfoValues& Values() const { return m_values; }

    QLineEdit* Edit(int id) const;
    CStepEdit* StepEdit(int id) const;
    QComboBox* ConstraintCombo() const { return m_constraintType; }
    QPushButton* ResourcesButton() const { return m_resourceButton; }

    // "Resources >>": given the resource names and the current text, the
    // assignment text chosen, or false when the user cancelled. Without one
    // the Assign Resource dialog asks.
    using AssignResourcesPrompt = std::function<bool(const QStringList& names, QString& text)>;
    [[nodiscard]] static AssignResourcesPrompt* SetAssignResourcesPrompt(AssignResourcesPrompt* prompt);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnResources();
    void ShowCalendar();
    void FitToContents();
    bool ResourcesUsable() const;
    void DisableField(int field, std::initializer_list<int> controls);

    CProjectData* m_project = nullptr; // not owned
    int m_row = -1;                    // the task whose read-only rules apply
    bool m_summary = false;
    STaskInfoValues m_values;
    QHash<int, QString> m_shownTexts;        // each edit's text as the page last showed it
    QComboBox* m_constraintType = nullptr;   // owned by the page
    QPushButton* m_resourceButton = nullptr; // owned by the page
    QLabel* m_calendarLabel = nullptr;       // owned by the page
    QLineEdit* m_calendar = nullptr;         // owned by the page
};
