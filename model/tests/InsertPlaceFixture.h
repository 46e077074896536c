#pragma once

#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"

#include <cstdint>

// The key part of the project inserted into the place tests' chart.
inline constexpr std::uint32_t kOtherPart = 1u << 22;

class InsertPlaceFixture : public ProjectTest
{
protected:
    // Rows 0..6 with keys 100 + row (row 0 key 0): A (1) with A1 and A2,
    // B and C at the top level, then row 6, a task of an inserted project.
    void SetUp() override
    {
        BuildOutline(project, {0, 1, 2, 2, 1, 1, 1});
        project.AddSubproject(QStringLiteral("C:\\plans\\sub.mpp"), QStringLiteral("sub"), kOtherPart, 0);
        project.SetTaskUID(6, CTaskKey(kOtherPart + 3));
        project.SetNextTaskId(200);
    }

    CProjectData project;
};
