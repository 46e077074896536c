/*
 * Shows a task's flags as check boxes and copies them to and from m_flags. SetProject has to come
 * before the page is initialised, because the read-only rules are applied there once, for the row
 * and task kind it stored.
 */
#include "dialogs/taskinfo/TaskInfoFlagsPage.h"

#include "model/fields/FieldTitleExchange.h"
#include "model/fields/TaskKind.h"
#include "model/project/ProjectData.h"
#include "platform/CheckState.h"
#include "platform/DataExchange.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

// Maps a flag's index to its control id. The ids have gaps, so they must be looked up here, not
// computed.
constexpr int kFlagCheckIds[STaskInfoValues::kFlagCount] = {
    1040, 1041, 1059, 1060, 1068, 1069, 1070, 1072, 1078, 1079,
    1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089,
};

} // namespace

CTaskInfoFlagsPage::CTaskInfoFlagsPage() : CPropertyPage(QStringLiteral("Flags"))
{
    auto* layout = new QGridLayout(this);
    // Two columns: Flag1-Flag10 on the left, Flag11-Flag20 on the right.
    for (int i = 0; i < STaskInfoValues::kFlagCount; ++i) {
        auto* check = new QCheckBox(this);
        Bind(kFlagCheckIds[i], check);
        // Index 13 goes to row 3 of column 1, with ten flags to a block.
        layout->addWidget(check, i % FieldRange::FlagsPerBlock, i / FieldRange::FlagsPerBlock);
    }
    layout->setRowStretch(FieldRange::FlagsPerBlock, 1);
}

int CTaskInfoFlagsPage::CheckId(int index)
{
    // An index out of range gives 0 instead of reading past the table.
    return index >= 0 && index < STaskInfoValues::kFlagCount ? kFlagCheckIds[index] : 0;
}

QCheckBox* CTaskInfoFlagsPage::Check(int index) const
{
    return qobject_cast<QCheckBox*>(Control(CheckId(index)));
}

void CTaskInfoFlagsPage::SetProject(const CProjectData* project, int row, bool summary)
{
    m_project = project;
    m_row = row;
    m_summary = summary;
}

void CTaskInfoFlagsPage::OnInitDialog()
{
    // Without a project there are no rules to ask, so every box stays enabled.
    for (int i = 0; i < STaskInfoValues::kFlagCount; ++i)
        Check(i)->setEnabled(!m_project ||
                             !m_project->IsFieldReadOnly(m_row, TaskInfoFlagField(i), TaskKindOf(m_summary)));
    LoadData();
}

void CTaskInfoFlagsPage::DoDataExchange(CDataExchange& dx)
{
    for (int i = 0; i < STaskInfoValues::kFlagCount; ++i) {
        // Captions are set on loading only; saving leaves them alone.
        if (!dx.m_bSaveAndValidate)
            DDX_FieldTitleText(dx, kFlagCheckIds[i], TaskInfoFlagField(i),
                               m_project ? &m_project->FieldTitles() : nullptr);
        CCheckWindow* check = dx.CheckControl(kFlagCheckIds[i]);
        if (!check)
            continue;
        // Only a full check counts as set; any other state is saved as false.
        if (dx.m_bSaveAndValidate)
            m_flags[static_cast<std::size_t>(i)] = check->GetCheck() == CheckState::Checked;
        else
            check->SetCheck(CheckOf(m_flags[static_cast<std::size_t>(i)]));
    }
}
