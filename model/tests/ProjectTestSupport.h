#pragma once

#include "model/project/ProjectData.h"
#include "model/tests/FormatTestSupport.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"


#include <gtest/gtest.h>

#include <vector>

// A U.S. English user with an empty settings registry in a temporary folder:
// project tests never depend on the machine's locale or settings.
class ProjectTest : public ::testing::Test
{
protected:
    ProjectTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale) {}

    // Replaces the project's tasks by a top task and rows of the given levels
    // (levels[0] is the top task's); row i gets ID i and key 100 + i, row 0
    // keeps key 0.
    static void BuildOutline(CProjectData& project, const std::vector<int>& levels)
    {
        project.RemoveAllTasks();
        for (size_t i = 0; i < levels.size(); ++i)
            project.AddTask(static_cast<int>(i), CTaskKey(i == 0 ? 0 : 100 + static_cast<std::uint32_t>(i)),
                            levels[i]);
    }

    static std::vector<int> DisplayLevels(const CProjectData& project)
    {
        std::vector<int> levels;
        for (int i = 0; i < project.GetTaskCount(); ++i)
            levels.push_back(project.GetOutlineLevel(i));
        return levels;
    }

    static std::vector<std::uint32_t> DisplayKeys(const CProjectData& project)
    {
        std::vector<std::uint32_t> keys;
        for (int i = 0; i < project.GetTaskCount(); ++i)
            keys.push_back(project.GetTaskUID(i).Value());
        return keys;
    }

    static std::vector<CTaskLink> LinksOf(const CProjectData& project) { return project.Links().Links(); }

    static CTaskKey Key(std::uint32_t value) { return CTaskKey(value); }

private:
    CScopedRegistryRoot m_registry;
    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
};
