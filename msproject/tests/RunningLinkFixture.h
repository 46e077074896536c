#pragma once

#include "msproject/link/MSProjectApp.h"
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/StandInScope.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Microsoft Project 2007 (the stand-in) with the link's tables and view set
// up, running (it keeps its plans open) while the user works, and the link
// installed as the program installs it; a U.S. English user with empty
// settings, message boxes recorded, and a folder for the test's plans.
class CRunningLinkFixture : public ::testing::Test
{
protected:
    CRunningLinkFixture()
    {
        EXPECT_TRUE(SetupMSProject(false, true));
        EXPECT_TRUE(m_running.Connect(QStringLiteral("12.0")));
    }
    ~CRunningLinkFixture() override { m_running.Release(); }

    CScopedRegistryRoot m_registry;
    CFixedLocaleInfo m_locale = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo m_scope{m_locale};
    CStandInScope m_standIn;
    QTemporaryDir m_files;
    CRecordingUiServices m_ui;
    CMSProjectApp m_running;
    CInstalledMSProjectLink m_link;
};
