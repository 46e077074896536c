#include "msproject/fields/TaskFieldDispids.h"
#include "model/fields/FieldIds.h"

#include <gtest/gtest.h>

TEST(TaskFieldDispids, MembersByVersion)
{
    struct Case
    {
        const char* name;
        int versionIndex;
        int field;
        qint32 member;
    };
    const Case cases[] = {
        {"legacy: 100 + field", 2, FieldId::Duration, 129},
        {"legacy notes share Sheet Notes' member", 2, FieldId::Notes, 194},
        {"legacy has nothing past 113", 2, 114, 0},
        {"newer: base + field", 3, FieldId::Text1, 0x0B400033},
        {"predecessors", 3, FieldId::Predecessors, 0x0B400186},
        {"resource initials", 8, FieldId::ResourceInitials, 0x0B40018B},
        {"ACWP", 8, 114, 0x0B400078},
        {"Overtime Work", 8, 118, 0x0B4000A3},
        {"Regular Work", 8, 121, 0x0B4000A6},
        {"Fixed Cost Accrual", 8, FieldId::FixedCostAccrual, 0x0B4000C8},
        {"Hyperlink Href", 8, FieldId::HyperlinkHref, 0x0B4000DC},
        {"Cost4 starts the long run", 8, 140, 0x0B400102},
        {"Text30 ends it", 8, FieldId::Text30, 0x0B400150},
        {"Resource Phonetics", 8, 219, 0x0B40015D},
        {"Preleveled Finish", 8, FieldId::PreleveledFinish, 0x0B400172},
        {"VOK Predecessors has none", 8, FieldId::VokPredecessors, 0},
        {"deadline before 2000", 3, FieldId::Deadline, 0},
        {"deadline from 2000", 4, FieldId::Deadline, 0x0B4001B5},
        {"status before 2002", 4, FieldId::Status, 0},
        {"status from 2002", 5, FieldId::Status, 0x0B40021F},
        {"physical % complete", 5, FieldId::PhysicalPercentComplete, 0x0B40045F},
        {"a negative field", 8, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetTaskFieldDispid(c.versionIndex, c.field), c.member);
    }
}

TEST(TaskFieldDispids, CustomFieldsIncludeTheLastOfEachBlock)
{
    for (const int field :
         {FieldId::Text1, 52 /* Start1 */, FieldId::Finish1, 70 /* Text10 */, FieldId::Flag1, FieldId::Flag10,
          FieldId::Flag20, FieldId::Number1, FieldId::Number20, FieldId::Duration1, 163 /* Duration10 */,
          FieldId::Cost1, FieldId::Cost10, FieldId::Date1, FieldId::Date10, 173 /* Finish10 */,
          FieldId::Text30}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(IsCustomTaskField(8, field));
        EXPECT_FALSE(IsCustomTaskField(2, field)) << "older versions exchange no custom fields";
    }
    for (const int field : {FieldId::Name, FieldId::Marked, FieldId::Summary, FieldId::Contact,
                            109 /* Hide Bar */, FieldId::Deadline})
        EXPECT_FALSE(IsCustomTaskField(8, field)) << field;
}
