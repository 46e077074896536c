#pragma once

#include "msproject/fields/MemberIds.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/tests/PlanFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A server with the small plan open from a temporary folder, and helpers
// that make calls the way the link does.
class CServerFixture : public ::testing::Test
{
protected:
    void SetUp() override { OpenPlan(QStringLiteral("Small.xml"), SmallPlanXml()); }

    // Writes the plan into the temporary folder and opens it: it becomes
    // the active plan, m_project its project object.
    void OpenPlan(const QString& name, const QByteArray& xml)
    {
        m_path = m_dir.filePath(name);
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        CVariant ignored;
        ASSERT_TRUE(
            CallMethod(m_server.get(), AppMember::FileOpen, ignored, {CVariant::FromText(m_path)}).Ok());
        m_project = Get(m_server.get(), AppMember::ActiveProject).Dispatch();
        ASSERT_TRUE(m_project);
    }

    static CVariant Get(IDispatchObject* object, DispId member, std::initializer_list<CVariant> args = {})
    {
        CVariant result;
        const SDispResult r = GetProperty(object, member, result, args);
        EXPECT_TRUE(r.Ok()) << "member 0x" << std::hex << member << ": " << r.Text().toStdString();
        return result;
    }

    // The task at a 1-based position of the plan's task collection.
    DispatchPtr Task(int position)
    {
        const DispatchPtr tasks = Get(m_project.get(), ProjectMember::Tasks).Dispatch();
        return Get(tasks.get(), CollectionMember::Item, {CVariant::FromI4(position)}).Dispatch();
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::shared_ptr<CMSProjectServer> m_server = CMSProjectServer::Create();
    DispatchPtr m_project;
};
