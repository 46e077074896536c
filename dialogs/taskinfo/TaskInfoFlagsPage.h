#pragma once

#include "dialogs/base/PropertyPage.h"
#include "dialogs/taskinfo/TaskInfoValues.h"

class CProjectData;
class QCheckBox;

// "Flags": Flag1 to Flag20 as check boxes captioned with the project's
// titles of the flags; a flag the task may not change is disabled.
class CTaskInfoFlagsPage : public CPropertyPage
{
public:
    CTaskInfoFlagsPage();

    void SetProject(const CProjectData* project, int row, bool summary);
    std::array<bool, STaskInfoValues::kFlagCount>& Flags() { return m_flags; }
    const std::array<bool, STaskInfoValues::kFlagCount>& Flags() const { return m_flags; }
    // The check box of flag index 0-19.
    QCheckBox* Check(int index) const;
    // The control id of flag index 0-19.
    static int CheckId(int index);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    const CProjectData* m_project = nullptr; // not owned
    int m_row = -1;                          // the task whose read-only rules apply
    bool m_summary = false;
    std::array<bool, STaskInfoValues::kFlagCount> m_flags{};
};
