// Saved plans stay plans other programs read: the schema's elements in the
// schema's order, and nothing changed but what an edit changes.
#include "model/fields/FieldIds.h"
#include "model/xml/ReadContext.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanElement.h"
#include "msproject/server/TaskFields.h"
#include "msproject/tests/PlanFixture.h"
#include "msproject/tests/PlanReading.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

// The elements whose children the schema orders.
const char16_t* const kOrderedElements[] = {u"Project",     u"Task",           u"Resource",  u"Assignment",
                                            u"Calendar",    u"WeekDay",        u"Exception", u"TimePeriod",
                                            u"WorkingTime", u"PredecessorLink"};

bool IsOrdered(const QString& name)
{
    for (const char16_t* ordered : kOrderedElements) {
        if (name == QStringView(ordered))
            return true;
    }
    return false;
}

// Every child of an ordered element is one the schema names there, no
// earlier than the one before it; the faults as "path: child".
void CollectOrderFaults(const CPlanElement& element, const QString& path, QStringList& faults)
{
    int last = -1;
    for (const auto& child : element.Children()) {
        const QString where = path + QLatin1Char('/') + child->Name();
        if (IsOrdered(element.Name())) {
            const int rank = PlanSchemaRank(element.Name(), child->Name());
            if (rank < 0)
                faults << where + QStringLiteral(": not in the schema");
            else if (rank < last)
                faults << where + QStringLiteral(": out of order");
            last = std::max(last, rank);
        }
        CollectOrderFaults(*child, where, faults);
    }
}

QStringList OrderFaults(const QByteArray& xml)
{
    CPlanElement root;
    CReadContext context;
    EXPECT_TRUE(ReadPlanElements(xml, root, context));
    QStringList faults;
    CollectOrderFaults(root, root.Name(), faults);
    return faults;
}

// The leaf texts of a document by their paths (a task's or an
// assignment's path names its unique id), for comparing two plans.
void CollectLeaves(const CPlanElement& element, const QString& path, std::map<QString, QString>& leaves)
{
    if (element.Children().empty()) {
        leaves[path] = element.Text();
        return;
    }
    std::map<QString, int> seen;
    for (const auto& child : element.Children()) {
        QString name = child->Name();
        if (child->HasChild(u"UID"))
            name += QStringLiteral("[%1]").arg(child->ChildText(u"UID"));
        else if (const int n = seen[name]++; n > 0)
            name += QStringLiteral("#%1").arg(n);
        CollectLeaves(*child, path + QLatin1Char('/') + name, leaves);
    }
}

// The paths whose text differs, or that only one of the plans holds.
QStringList Differences(const QByteArray& before, const QByteArray& after)
{
    std::map<QString, QString> a, b;
    for (auto [xml, leaves] : {std::pair{&before, &a}, std::pair{&after, &b}}) {
        CPlanElement root;
        CReadContext context;
        EXPECT_TRUE(ReadPlanElements(*xml, root, context));
        CollectLeaves(root, root.Name(), *leaves);
    }
    QStringList differences;
    for (const auto& [path, text] : a) {
        if (!b.contains(path) || b.at(path) != text)
            differences << path;
    }
    for (const auto& [path, text] : b) {
        if (!a.contains(path))
            differences << path;
    }
    return differences;
}

// The small plan's own file name.
CPlan ReadSmall(const QByteArray& xml)
{
    return ReadPlan(xml, QStringLiteral("Small.xml"));
}

void Put(CPlan& plan, int uid, int field, const CVariant& value)
{
    CPlanElement* task = plan.TaskByUniqueId(uid);
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(PutTaskField(plan, *task, *TaskFieldOfMember(TaskFieldMember(field)), value).Ok()) << field;
}

} // namespace

// A plan whose file dates are those its calendar gives: renaming a task
// changes the task's name alone, compared element by element.
TEST(SavedPlan, ARenameChangesOnlyTheName)
{
    const QByteArray original =
        PhasePlanXml(3, QByteArray(),
                     "<Resources><Resource><UID>5</UID><ID>1</ID><Name>Bob</Name></Resource></Resources>\n"
                     "<Assignments><Assignment><UID>1</UID><TaskUID>12</TaskUID><ResourceUID>5</ResourceUID>"
                     "<Units>0.5</Units></Assignment></Assignments>\n");
    // The plan as it stands after a calculation, as Microsoft Project saves it.
    CPlan settled = ReadSmall(original);
    Put(settled, 11, FieldId::Text1, CVariant::FromText(QStringLiteral("x")));
    Put(settled, 11, FieldId::Text1, CVariant::FromText(QString()));
    const QByteArray before = settled.Write();

    CPlan plan = ReadSmall(before);
    Put(plan, 12, FieldId::Name, CVariant::FromText(QStringLiteral("Frame walls")));
    const QByteArray after = plan.Write();
    EXPECT_EQ(Differences(before, after), QStringList{QStringLiteral("Project/Tasks/Task[12]/Name")});
    EXPECT_TRUE(OrderFaults(after).isEmpty()) << OrderFaults(after).join(QLatin1Char('\n')).toStdString();
}

// Edits of every kind, and a new plan filled in as Goto Project fills it,
// leave the schema's elements in the schema's order.
TEST(SavedPlan, EverySavedPlanKeepsTheSchemasOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(CPlan&)> edit;
    };
    const Case cases[] = {
        {"a rename", [](CPlan& p) { Put(p, 12, FieldId::Name, CVariant::FromText(QStringLiteral("Seed"))); }},
        {"a duration",
         [](CPlan& p) { Put(p, 11, FieldId::Duration, CVariant::FromText(QStringLiteral("3d"))); }},
        {"a custom text and flag",
         [](CPlan& p) {
             Put(p, 11, FieldId::Text3, CVariant::FromText(QStringLiteral("north")));
             Put(p, 11, FieldId::Flag4, CVariant::FromBool(true));
         }},
        {"resources",
         [](CPlan& p) {
             QString error;
             ASSERT_TRUE(p.SetResourceNames(*p.TaskByUniqueId(12), QStringLiteral("Bob[50%],Ann"), error));
         }},
        {"project properties",
         [](CPlan& p) {
             for (const char16_t* name : {u"Keywords", u"Comments", u"Manager", u"Subject", u"Title"})
                 p.SetProjectText(name, QStringLiteral("x"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlan plan = ReadSmall(SmallPlanXml());
        c.edit(plan);
        const QByteArray saved = plan.Write();
        EXPECT_TRUE(OrderFaults(saved).isEmpty()) << OrderFaults(saved).join(QLatin1Char('\n')).toStdString();
    }

    // The file's keywords and comments have no element in a plan: they live
    // while the plan is open and are never written.
    CPlan properties = ReadSmall(SmallPlanXml());
    properties.SetProjectText(u"Keywords", QStringLiteral("soil"));
    properties.SetProjectText(u"Comments", QStringLiteral("spring"));
    EXPECT_EQ(properties.ProjectText(u"Keywords"), QStringLiteral("soil"));
    EXPECT_FALSE(properties.Write().contains("Keywords"));
    EXPECT_FALSE(properties.Write().contains("spring"));

    // A new plan takes the project's values in any order and writes them in
    // the schema's.
    CPlan fresh;
    for (const auto& [name, value] : {std::pair{u"CurrencySymbol", "$"}, std::pair{u"CurrencyDigits", "2"},
                                      std::pair{u"CriticalSlackLimit", "0"}, std::pair{u"Title", "House"}})
        fresh.SetProjectText(name, QString::fromLatin1(value));
    const QByteArray saved = fresh.Write();
    EXPECT_TRUE(OrderFaults(saved).isEmpty()) << OrderFaults(saved).join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(saved.indexOf("<Title>"), saved.indexOf("<CriticalSlackLimit>"));
    EXPECT_LT(saved.indexOf("<CriticalSlackLimit>"), saved.indexOf("<CurrencyDigits>"));
    EXPECT_LT(saved.indexOf("<CurrencyDigits>"), saved.indexOf("<CurrencySymbol>"));
    EXPECT_LT(saved.indexOf("<CurrencySymbol>"), saved.indexOf("<Calendars>"));
}

// A plan written before this program kept to the schema, with the file's
// keywords after its assignments: read, they are the plan's keywords; saved,
// the plan is the schema's again.
TEST(SavedPlan, KeywordsOutsideTheSchemaAreReadAndNotWrittenAgain)
{
    QByteArray xml = SmallPlanXml();
    xml.replace("</Project>", "<Keywords>soil</Keywords><Comments/></Project>");
    CPlan plan = ReadSmall(xml);
    EXPECT_EQ(plan.ProjectText(u"Keywords"), QStringLiteral("soil"));
    EXPECT_TRUE(OrderFaults(plan.Write()).isEmpty());
}
