/*
 * Checks how task fields written through the server's automation members end up in the plan, and
 * what they read back as. Each test writes with PutProperty on a task object, then reads the
 * member again or looks at the plan's elements directly. Custom fields go to extended attributes,
 * some fields have elements of their own, and others are not kept and refuse a write. Predecessor
 * texts are either taken whole or leave the links as they were.
 */
#include "model/fields/FieldIds.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TaskFields.h"
#include "msproject/tests/ServerFixture.h"

#include <QStringList>

class CCustomFields : public CServerFixture
{
protected:
    // The same task that Task(2) gives as an automation object: its ID is 2 and its unique id 11.
    // Tests write through the object and look at the stored form here.
    CPlanElement& Beds() { return *m_server->ActivePlan()->TaskByUniqueId(11); }
    // For Project 2007 the member id is also the field id in the plan, so the tests use it both to
    // call the server and to find the stored value.
    static DispId Member(int field) { return GetTaskFieldDispid(PlanVersion::Project2007, field); }
};

TEST_F(CCustomFields, ValuesLiveInExtendedAttributesByFieldId)
{
    const DispatchPtr beds = Task(2);
    struct Case
    {
        const char* name;
        int field;
        CVariant value;
        CVariant readBack;
        // The raw text in the plan's Value element, which can differ from what the member reads
        // back.
        const char* stored;
    };
    // The stored forms differ by kind. "3d" is kept as 24 hours, at eight hours a day, yet reads
    // back as "3d". The currency count 2500000 is stored as 25000, a hundredth of it. Number1 + 4
    // is Number5, as the definitions checked below show.
    const Case cases[] = {
        {"text", FieldId::Text1, CVariant::FromText(QStringLiteral("North bed")),
         CVariant::FromText(QStringLiteral("North bed")), "North bed"},
        {"last text", FieldId::Text30, CVariant::FromText(QStringLiteral("z")),
         CVariant::FromText(QStringLiteral("z")), "z"},
        {"flag", FieldId::Flag20, CVariant::FromBool(true), CVariant::FromBool(true), "1"},
        {"number", FieldId::Number1 + 4, CVariant::FromDouble(12.5), CVariant::FromDouble(12.5), "12.5"},
        {"date", FieldId::Date1, CVariant::FromDate(COleDateTime(2026, 4, 1, 8, 0, 0)),
         CVariant::FromDate(COleDateTime(2026, 4, 1, 8, 0, 0)), "2026-04-01T08:00:00"},
        {"duration", FieldId::Duration1, CVariant::FromText(QStringLiteral("3d")),
         CVariant::FromText(QStringLiteral("3d")), "PT24H0M0S"},
        {"cost", FieldId::Cost1, CVariant::FromCurrency(COleCurrency(2500000)),
         CVariant::FromCurrency(COleCurrency(2500000)), "25000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PutProperty(beds.get(), Member(c.field), c.value).Ok());
        EXPECT_EQ(Get(beds.get(), Member(c.field)), c.readBack);
        const QString id = QString::number(Member(c.field));
        // Stays empty when no attribute has the field's id, so a value that was never stored fails
        // the comparison.
        QString stored;
        for (const CPlanElement* attribute : Beds().ChildrenNamed(u"ExtendedAttribute")) {
            if (attribute->ChildText(u"FieldID") == id)
                stored = attribute->ChildText(u"Value");
        }
        EXPECT_EQ(stored, QLatin1String(c.stored));
    }

    // The plan defines each field once, by its name.
    QStringList names;
    for (const CPlanElement* definition :
         m_server->ActivePlan()->Root().Child(u"ExtendedAttributes")->ChildrenNamed(u"ExtendedAttribute"))
        names << definition->ChildText(u"FieldName");
    // The definitions stand in the order in which the fields were first written, which is the
    // order of the cases.
    EXPECT_EQ(names.join(QLatin1Char(',')),
              QStringLiteral("Text1,Text30,Flag20,Number5,Date1,Duration1,Cost1"));

    // Values sit after the task's links and before its baseline, and an
    // emptied text leaves no value behind.
    QStringList order;
    for (const auto& child : Beds().Children())
        if (child->Name() == u"ExtendedAttribute" || child->Name() == u"Baseline")
            order << child->Name();
    // A value added behind the baseline would be the last name in this list.
    EXPECT_EQ(order.last(), QStringLiteral("Baseline"));
    ASSERT_TRUE(PutProperty(beds.get(), Member(FieldId::Text1), CVariant::FromText(QString())).Ok());
    // Seven cases stored seven values; clearing Text1 has to remove its attribute, not leave an
    // empty one, so six remain.
    EXPECT_EQ(Beds().ChildrenNamed(u"ExtendedAttribute").size(), 6u);
    EXPECT_EQ(Get(beds.get(), Member(FieldId::Text1)), CVariant::FromText(QString()));
}

TEST_F(CCustomFields, FieldsPlansDoNotKeepReadEmptyAndRefuseWrites)
{
    const DispatchPtr beds = Task(2);
    constexpr int kResponsePending = 135;
    // A field that is not kept still answers with the empty value of its kind, which is false for
    // a flag.
    EXPECT_EQ(Get(beds.get(), Member(kResponsePending)), CVariant::FromBool(false));
    // The write must fail openly; accepting it would lose the value without a word.
    const SDispResult r = PutProperty(beds.get(), Member(kResponsePending), CVariant::FromBool(true));
    EXPECT_EQ(r.status, DispStatus::Exception);
    EXPECT_EQ(r.description, QStringLiteral("The field cannot be changed: plan files do not keep it."));

    // Fields the plan keeps in elements of their own answer from them.
    ASSERT_TRUE(PutProperty(beds.get(), Member(FieldId::EffortDriven), CVariant::FromBool(true)).Ok());
    EXPECT_EQ(Beds().ChildText(u"EffortDriven"), QStringLiteral("1"));
    ASSERT_TRUE(PutProperty(beds.get(), Member(FieldId::HyperlinkAddress),
                            CVariant::FromText(QStringLiteral("https://example.org/beds")))
                    .Ok());
    EXPECT_EQ(Get(beds.get(), Member(FieldId::HyperlinkAddress)),
              CVariant::FromText(QStringLiteral("https://example.org/beds")));
}

TEST_F(CCustomFields, PredecessorsAreSetByTextOrRefusedWhole)
{
    const DispatchPtr sow = Task(3);
    const DispId predecessors = Member(FieldId::Predecessors);
    const DispId byUid = Member(FieldId::UniqueIdPredecessors);
    struct Case
    {
        const char* name;
        DispId member;
        const char* text;
        bool ok;
        const char* readBack; // by ID
    };
    // The cases share one task and run in order, so a refused text is expected to read back as the
    // last accepted one, "1FF-1d,2". The unique id 11 in "11SF" belongs to the task with ID 2,
    // hence "2SF".
    const Case cases[] = {
        {"start-to-start with a percentage lag", predecessors, "2SS+50%", true, "2SS+50%"},
        {"two links, one plain", predecessors, "1FF-1d,2", true, "1FF-1d,2"},
        {"no such task", predecessors, "9", false, "1FF-1d,2"},
        {"the task itself", predecessors, "3", false, "1FF-1d,2"},
        {"not a predecessor", predecessors, "soon", false, "1FF-1d,2"},
        {"another plan's task", predecessors, "Other.xml\\2", false, "1FF-1d,2"},
        {"by unique id", byUid, "11SF", true, "2SF"},
        {"empty removes the links", predecessors, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PutProperty(sow.get(), c.member, CVariant::FromText(QLatin1String(c.text))).Ok(), c.ok);
        // Read through the ID member whichever member was written, so that both ways of writing
        // are checked against the same links.
        EXPECT_EQ(Get(sow.get(), predecessors), CVariant::FromText(QLatin1String(c.readBack)));
    }
}
