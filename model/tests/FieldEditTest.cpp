/*
 * Types texts into task fields through SetFieldFromText and checks the outcome: stored, equal to
 * what is there, or refused. The last argument decides whether the call only tests the text or
 * also applies it, and both ways must give the same verdict. One test runs a table of field kinds
 * against row 2 of an outline that Fresh rebuilds for each case. The other checks that a
 * dependency loop is refused only when the typed text closes it.
 */
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/project/ProjectData.h"
#include "model/tests/EditTestSupport.h"
#include "model/tests/ProjectTestSupport.h"

namespace {

class FieldEditTest : public ProjectTest
{
protected:
    // Tasks 1-4 at level 1, IDs 1-4, keys 101-104; task 2 current.
    FieldEditTest()
    {
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2026, 3, 2, 8, 0, 0));
        // The resources are added once, outside Fresh: BuildOutline leaves the resource table
        // alone, and the cases that type Ann and Bob rely on that.
        project.Resources().Add(0, 0, QStringLiteral("Ann"), QStringLiteral("A"), QString());
        project.Resources().Add(0, 0, QStringLiteral("Bob"), QStringLiteral("B"), QString());
        Fresh();
    }
    void Fresh()
    {
        BuildOutline(project, {0, 1, 1, 1, 1});
        // The outline's keys end at 104, so 105 is the first free one.
        project.SetNextTaskId(105);
        project.SetCurrentRow(2);
    }

    // Reads row 2 whatever row is current, so it must match the row Fresh selects.
    QString Text(int field) const { return project.FormatTaskFieldAt(2, field, FieldStyle::Plain); }

    CProjectData project;
};

struct SetterCase
{
    const char* name;
    int field;
    const char* text;
    FieldEditResult result; // with and without apply
    const char* stored;     // the field's plain text afterwards (when stored)
    // Compared only for refused cases; the other cases leave it at 0.
    int message = 0;        // the string-table message of a refused text
};

TEST_F(FieldEditTest, EveryValueKindStoresOnlyAValidChangedText)
{
    using enum FieldEditResult;
    // A date typed without a time gets one that depends on the field: 3/4/2026 becomes 8:00 AM in
    // Start but 5:00 PM in Finish. Trailing white space is accepted ("7 ", "2.5\t"), any other
    // tail is not ("2.5x"). The Equal cases count on the blank values of a newly built task, such
    // as 0 for Cost1.
    const SetterCase cases[] = {
        {"text", FieldId::Text1, "Roof", Stored, "Roof"},
        {"text, case counts", FieldId::Name, "", Equal, ""},
        {"yes/no", FieldId::Flag1, "Yes", Stored, "Yes"},
        {"yes/no equal", FieldId::Flag1, "No", Equal, ""},
        {"yes/no invalid", FieldId::Flag1, "maybe", Refused, "", 127},
        {"start date takes the start time", FieldId::Start, "3/4/2026", Stored, "3/4/26 8:00 AM"},
        {"finish date takes the finish time", FieldId::Finish, "3/4/2026", Stored, "3/4/26 5:00 PM"},
        {"date invalid", FieldId::Start, "soon", Refused, "", 106},
        {"missing date", FieldId::ActualStart, "NA", Equal, ""},
        {"duration", FieldId::Duration, "3d", Stored, "3d"},
        {"duration equal", FieldId::Duration, "0d", Equal, ""},
        {"duration invalid", FieldId::Delay, "three", Refused, "", 112},
        {"cost", FieldId::Cost1, "$12.50", Stored, "$12.50"},
        {"cost equal", FieldId::Cost1, "0", Equal, ""},
        {"cost invalid", FieldId::Cost1, "cheap", Refused, "", 105},
        {"integer", FieldId::Objects, "7 ", Stored, "7"},
        {"integer invalid", FieldId::Objects, "x7", Refused, "", 130},
        {"number", FieldId::Number1, "2.5\t", Stored, "2.5"},
        {"number equal", FieldId::Number1, "0", Equal, ""},
        {"number with a tail", FieldId::Number1, "2.5x", Refused, "", 108},
        {"list word", FieldId::Priority, "High", Stored, "High"},
        {"list word unknown", FieldId::Priority, "Urgent", Refused, "", 130},
        {"percent", FieldId::PercentComplete, "40", Stored, "40%"},
        {"percent above 100", FieldId::PercentComplete, "101", Refused, "", 109},
        {"work", FieldId::Work, "16h", Stored, "16h"},
        {"work invalid", FieldId::Work, "lots", Refused, "", 112},
        {"resource names", FieldId::ResourceNames, "Ann,Bob", Stored, "Ann,Bob"},
        {"resource initials", FieldId::ResourceInitials, "B", Stored, "B"},
        {"resource not in the table", FieldId::ResourceNames, "Cyd", Refused, "", 120},
        {"outline number is no setting", FieldId::Id, "9", Refused, "", 130},
        {"dependencies", FieldId::Predecessors, "1", Stored, "1"},
        {"dependencies to itself", FieldId::Predecessors, "2", Refused, "", 131},
    };
    for (const SetterCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Without a rebuild the $12.50 stored by the "cost" case would turn the "0" of "cost
        // equal" into a change.
        Fresh();
        const QString text = QString::fromUtf8(test.text);
        const QString before = Text(test.field);
        EXPECT_EQ(project.SetFieldFromText(project.GetCurrentRow(), test.field, text, false), test.result);
        EXPECT_EQ(Text(test.field), before) << "a validity test changes nothing";
        EXPECT_EQ(project.SetFieldFromText(project.GetCurrentRow(), test.field, text, true), test.result);
        if (test.result == FieldEditResult::Stored) {
            EXPECT_EQ(Text(test.field), QString::fromUtf8(test.stored));
            // The stored value must compare equal to its own source text, including what was
            // filled in: 3/4/2026 is completed with 8:00 AM again and so matches.
            EXPECT_EQ(project.SetFieldFromText(project.GetCurrentRow(), test.field, text, true),
                      FieldEditResult::Equal)
                << "typed again";
        } else {
            EXPECT_EQ(Text(test.field), before);
        }
        if (test.result == FieldEditResult::Refused) {
            // The message is looked up by field alone, so a field has one message for whatever
            // text it refuses.
            EXPECT_EQ(CProjectData::GetInvalidValueMessageId(test.field), test.message);
        }
        ExpectConsistentModel(project);
    }
}

TEST_F(FieldEditTest, ALoopElsewhereDoesNotBlockOtherDependencyEdits)
{
    // 103 and 104 already form a loop, as a file or a paste can leave them.
    project.AddLink(Key(103), Key(104), LinkType::FinishToStart, 2);
    project.AddLink(Key(104), Key(103), LinkType::FinishToStart, 2);
    ASSERT_TRUE(project.SetCurrentRow(2));
    // The new link runs from 101 to 102 and touches neither task of the loop, so the check must
    // look only at loops through the edited links.
    EXPECT_EQ(project.SetFieldFromText(2, FieldId::Predecessors, QStringLiteral("1"), true),
              FieldEditResult::Stored);
    // A loop that the text itself closes is still refused, and the
    // previous predecessors stay.
    ASSERT_TRUE(project.SetCurrentRow(1));
    // Task 2 already follows task 1, so making task 1 follow task 2 would close the circle 1, 2,
    // 1.
    EXPECT_EQ(project.SetFieldFromText(1, FieldId::Predecessors, QStringLiteral("2"), true),
              FieldEditResult::Refused);
    EXPECT_EQ(project.FormatTaskFieldAt(1, FieldId::Predecessors, FieldStyle::Plain), QString());
    ASSERT_TRUE(project.SetCurrentRow(2));
    EXPECT_EQ(project.FormatTaskFieldAt(2, FieldId::Predecessors, FieldStyle::Plain), QStringLiteral("1"));
}

} // namespace
