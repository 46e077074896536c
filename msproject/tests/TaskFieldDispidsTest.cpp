/*
 * Checks how a task field's number turns into the dispatch ID of a Microsoft Project member, which
 * depends on the version, and which fields count as custom. Both tests walk a table and call one
 * lookup for each entry, with no plan or running server, so a failure points at the mapping
 * itself.
 */
#include "msproject/fields/TaskFieldDispids.h"
#include "model/fields/FieldIds.h"

#include <gtest/gtest.h>

TEST(TaskFieldDispids, MembersByVersion)
{
    struct Case
    {
        const char* name;
        PlanVersion version;
        // A plain number, so that a row can also give fields outside the valid range, such as -1.
        int field;
        // 0 means that this version has no member for the field.
        qint32 member;
    };
    using V = PlanVersion;
    // The distance from field to member changes from run to run, so the rows pin several runs.
    // Above the base 0x0B400000, fields 118 and 121 both lie 45 further on (163 and 166), 140 lies
    // 118 further on (258) and 219 lies 130 further on (349).
    const Case cases[] = {
        {"legacy: 100 + field", V::Project95, FieldId::Duration, 129},
        {"legacy notes share Sheet Notes' member", V::Project95, FieldId::Notes, 194},
        {"legacy has nothing past 113", V::Project95, 114, 0},
        {"newer: base + field", V::Project98, FieldId::Text1, 0x0B400033},
        {"predecessors", V::Project98, FieldId::Predecessors, 0x0B400186},
        {"resource initials", V::Project2007, FieldId::ResourceInitials, 0x0B40018B},
        {"ACWP", V::Project2007, 114, 0x0B400078},
        {"Overtime Work", V::Project2007, 118, 0x0B4000A3},
        {"Regular Work", V::Project2007, 121, 0x0B4000A6},
        {"Fixed Cost Accrual", V::Project2007, FieldId::FixedCostAccrual, 0x0B4000C8},
        {"Hyperlink Href", V::Project2007, FieldId::HyperlinkHref, 0x0B4000DC},
        {"Cost4 starts the long run", V::Project2007, 140, 0x0B400102},
        {"Text30 ends it", V::Project2007, FieldId::Text30, 0x0B400150},
        {"Resource Phonetics", V::Project2007, 219, 0x0B40015D},
        {"Preleveled Finish", V::Project2007, FieldId::PreleveledFinish, 0x0B400172},
        {"VOK Predecessors has none", V::Project2007, FieldId::VokPredecessors, 0},
        {"deadline before 2000", V::Project98, FieldId::Deadline, 0},
        {"deadline from 2000", V::Project2000, FieldId::Deadline, 0x0B4001B5},
        {"status before 2002", V::Project2000, FieldId::Status, 0},
        {"status from 2002", V::Project2002, FieldId::Status, 0x0B40021F},
        {"physical % complete", V::Project2002, FieldId::PhysicalPercentComplete, 0x0B40045F},
        {"a negative field", V::Project2007, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetTaskFieldDispid(c.version, c.field), c.member);
    }
}

TEST(TaskFieldDispids, CustomFieldsIncludeTheLastOfEachBlock)
{
    // Both ends of a block are listed, such as Flag1 and Flag20, to catch a range that stops one
    // short.
    for (const int field :
         {FieldId::Text1, FieldId::Start1, FieldId::Finish1, FieldId::Text10, FieldId::Flag1, FieldId::Flag10,
          FieldId::Flag20, FieldId::Number1, FieldId::Number20, FieldId::Duration1, FieldId::Duration10,
          FieldId::Cost1, FieldId::Cost10, FieldId::Date1, FieldId::Date10, FieldId::Finish10,
          FieldId::Text30}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(IsCustomTaskField(PlanVersion::Project2007, field));
        EXPECT_FALSE(IsCustomTaskField(PlanVersion::Project95, field))
            << "older versions exchange no custom fields";
    }
    // Having a member is not enough to be custom: Deadline has one from 2000 on, yet is refused
    // here.
    for (const int field : {FieldId::Name, FieldId::Marked, FieldId::Summary, FieldId::Contact,
                            FieldId::HideBar, FieldId::Deadline})
        EXPECT_FALSE(IsCustomTaskField(PlanVersion::Project2007, field)) << field;
}
