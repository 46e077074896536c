#pragma once

#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/tests/StandInScope.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"
#include "platform/automation/ObjectRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The stand-in Microsoft Project (2007 unless a test asks for another
// version) with the link's components set up, a
// U.S. English user with empty settings, message boxes recorded, and a
// small chart to link: a phase "Dig" with "Beds" and "Sow" (Sow follows
// Beds with a day's lag; Bob works on Beds) and a milestone "Harvest".
class CLinkFixture : public ::testing::Test
{
protected:
    // versionName is the Microsoft Project the stand-in is ("8.0" for 98).
    explicit CLinkFixture(const QString& versionName = QStringLiteral("12.0"))
        : m_standIn(versionName), m_versionName(versionName), m_locale(CFixedLocaleInfo::UsEnglish()),
          m_localeScope(m_locale)
    {
        m_project = std::make_unique<CProjectData>();
    }
    ~CLinkFixture() override
    {
        m_project.reset();
        m_running.Release();
    }

    void SetUp() override
    {
        // Microsoft Project runs (it keeps its plans open between the
        // link's calls) with the link's components set up.
        ASSERT_TRUE(m_running.Connect(m_versionName));
        SetupMSProject(false, true);
        m_ui.messages.clear();
        m_ui.statusTexts.clear();
    }

    static std::shared_ptr<CMSProjectServer> Server() { return CStandInScope::Server(); }

    // Sets a field of row i from its text, as typing it would.
    void Set(int i, int field, const QString& text)
    {
        ASSERT_TRUE(m_project->SetCurrentRow(i));
        ASSERT_NE(SetLinkedField(*m_project, m_project->GetCurrentRow(), field, text, nullptr),
                  FieldEditResult::Refused)
            << field << " " << text.toStdString();
    }

    // Writes a plan file of the test's own and opens it in Microsoft
    // Project; its path, empty when it could not be written.
    QString OpenPlanFile(const QString& name, const QByteArray& xml)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
            return {};
        file.close();
        return m_running.OpenPlan(path, false, true, false) ? path : QString();
    }

    void BuildSmallChart()
    {
        m_project = std::make_unique<CProjectData>();
        CProjectData& p = *m_project;
        p.RemoveAllTasks();
        p.AddTask(0, CTaskKey(0), 0);
        p.AddTask(1, CTaskKey(31), 1);
        p.AddTask(2, CTaskKey(32), 2);
        p.AddTask(3, CTaskKey(33), 2);
        p.AddTask(4, CTaskKey(34), 1);
        Set(0, FieldId::Name, QStringLiteral("Garden"));
        Set(1, FieldId::Name, QStringLiteral("Dig"));
        Set(2, FieldId::Name, QStringLiteral("Beds"));
        Set(2, FieldId::Duration, QStringLiteral("2d"));
        Set(2, FieldId::Text1, QStringLiteral("north"));
        Set(3, FieldId::Name, QStringLiteral("Sow"));
        Set(3, FieldId::Duration, QStringLiteral("1d"));
        Set(4, FieldId::Name, QStringLiteral("Harvest"));
        Set(4, FieldId::Duration, QStringLiteral("0d"));
        p.Resources().Add(1, 5, QStringLiteral("Bob"), QStringLiteral("B"), QString());
        Set(2, FieldId::ResourceNames, QStringLiteral("Bob"));
        p.AddLink(CTaskKey(32), CTaskKey(33), LinkType::FinishToStart,
                  CPackedDuration(480, DurationUnit::Days).Packed());
    }

    CStandInScope m_standIn;
    QString m_versionName;
    QTemporaryDir m_files;
    CScopedRegistryRoot m_registry;
    CRecordingUiServices m_ui;
    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_localeScope;
    std::unique_ptr<CProjectData> m_project;
    CMSProjectApp m_running;
};
