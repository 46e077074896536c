/*
 * Tests the text form of task links: how the predecessor and successor fields are written, and how
 * typed, imported and pasted texts become links. The fixture builds one small project, and most
 * tests add links by task key, make a row current, then compare the field text or the list of
 * links. Two ways of entering text are kept apart: the plain setters keep the good entries of a
 * partly bad text, while the field edit takes the whole text or nothing. Other tests cover tasks
 * of a second project, tasks outside the chart and link texts cut short.
 */
#include "model/fields/FieldIds.h"
#include "model/project/PlanLinkTexts.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/xml/ReadContext.h"
#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <functional>
#include <map>
#include <string>

namespace {

// Gives the packed number that links store. Time units take minutes, so two days are 960, but a
// percent lag takes the percentage itself, as in 50 for "50%".
int Lag(int amountMinutes, int unit)
{
    return CPackedDuration(amountMinutes, unit).Packed();
}

class DependencyTextTest : public ProjectTest
{
protected:
    // Tasks 1-5 at level 1 with IDs 1-5 and keys 101-105.
    DependencyTextTest() { BuildOutline(project, {0, 1, 1, 1, 1, 1}); }

    // Takes unique IDs such as 101, not row numbers. With the defaults it makes the link whose
    // text is the ID alone, with neither type nor lag.
    void Link(std::uint32_t from, std::uint32_t to, int type = LinkType::FinishToStart,
              int lag = Lag(0, DurationUnit::Days))
    {
        project.AddLink(Key(from), Key(to), type, lag);
    }

    CProjectData project;
};

struct LinkTextCase
{
    const char* name;
    int type;
    int lag;
    const char* text; // "Unique ID Predecessors" of task 103 for a link from 101
};

TEST_F(DependencyTextTest, EveryTypeAndLagFormatsAndParsesBack)
{
    // At 480 minutes a day 960 gives "+2d", while an elapsed day has 1440 minutes, so 4320 gives
    // "+3ed". Finish-to-start is left out only when there is no lag: "101", but "101FS-1d".
    const LinkTextCase cases[] = {
        {"finish-to-start", LinkType::FinishToStart, Lag(0, DurationUnit::Days), "101"},
        {"positive lag", LinkType::StartToStart, Lag(960, DurationUnit::Days), "101SS+2d"},
        {"negative lag", LinkType::FinishToStart, Lag(-480, DurationUnit::Days), "101FS-1d"},
        {"percent lag", LinkType::FinishToFinish, Lag(50, DurationUnit::Percent), "101FF+50%"},
        {"elapsed lag", LinkType::StartToFinish, Lag(3 * 1440, DurationUnit::ElapsedDays), "101SF+3ed"},
        {"negative hours", LinkType::StartToStart, Lag(-240, DurationUnit::Hours), "101SS-4h"},
        {"type only", LinkType::FinishToFinish, Lag(0, DurationUnit::Days), "101FF"},
        // Grouped digits would hold the list separator.
        {"long lag", LinkType::FinishToStart, Lag(4343 * 480, DurationUnit::Days), "101FS+4343d"},
    };
    for (const LinkTextCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts without links, or the one left by the case before would show up in the
        // text.
        project.RemoveAllLinks();
        Link(101, 103, test.type, test.lag);
        Link(102, 104); // another task's link stays where it is
        ASSERT_TRUE(project.SetCurrentRow(3));
        const QString uidText = project.FormatDependencyFieldAt(
            project.GetCurrentRow(), FieldId::UniqueIdPredecessors, project.GetNumberFormat(), true);
        EXPECT_EQ(uidText, QString::fromLatin1(test.text));
        // The same link is also written with row IDs, and below from the other end as a successor
        // of task 1, so three texts describe one link.
        const QString idText =
            project.FormatDependencyFieldAt(3, FieldId::Predecessors, project.GetNumberFormat(), true);
        ASSERT_TRUE(project.SetCurrentRow(1));
        const QString successorText = project.FormatDependencyFieldAt(
            project.GetCurrentRow(), FieldId::Successors, project.GetNumberFormat(), true);

        // Taken while both links stand: the first is the link under test, the second the bystander
        // from 102 to 104. The comparisons below pick from it by that order.
        const std::vector<CTaskLink> before = LinksOf(project);
        const std::pair<int, QString> edits[] = {{FieldId::UniqueIdPredecessors, uidText},
                                                 {FieldId::Predecessors, idText}};
        for (const auto& [field, text] : edits) {
            project.RemoveAllLinks();
            // The bystander is put back before the edit, to show that editing task 3 leaves it
            // alone. It is now made first, which is why the expected list is the other way round.
            Link(102, 104);
            ASSERT_TRUE(project.SetCurrentRow(3));
            EXPECT_EQ(project.SetDependencyFieldFromText(3, field, text, true), FieldEditResult::Stored);
            EXPECT_EQ(LinksOf(project), (std::vector<CTaskLink>{before[1], before[0]}));
            // Equal tells the caller that the text changes nothing, so a repeated edit is not
            // reported as stored.
            EXPECT_EQ(project.SetDependencyFieldFromText(3, field, text, true),
                      FieldEditResult::Equal); // the same text again
        }
        // Now the link is made from its source end. No bystander is added, so exactly one link,
        // with the same type and lag, has to come back.
        project.RemoveAllLinks();
        ASSERT_TRUE(project.SetCurrentRow(1));
        EXPECT_EQ(project.SetDependencyFieldFromText(1, FieldId::Successors, successorText, true),
                  FieldEditResult::Stored);
        EXPECT_EQ(LinksOf(project), (std::vector<CTaskLink>{before[0]}));
    }
}

// The unique-id predecessors of a task whose entries are ids alone come as
// ASCII, the same text as the general one; any other text is not given.
TEST_F(DependencyTextTest, PlainUniqueIdPredecessorsAreTheGeneralTextOrNone)
{
    // Each case arranges its own links and separator. The room is the number of characters the
    // method may write, and a null expected text stands for a result of -1.
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        qsizetype room;
        const char* plain; // null: not given
    } cases[] = {
        {"no links", [] {}, 32, ""},
        {"ids alone",
         [this] {
             Link(102, 103);
             Link(101, 103);
             Link(103, 104); // a successor is not listed
         },
         32, "102,101"},
        {"another separator",
         [this] {
             // Entries come in the order the links were made, not by ID, which is why 102 stands
             // before 101 in the expected text.
             project.SetListSeparator(QLatin1Char(';'));
             Link(102, 103);
             Link(101, 103);
         },
         32, "102;101"},
        {"a lag", [this] { Link(101, 103, LinkType::FinishToStart, Lag(480, DurationUnit::Days)); }, 32,
         nullptr},
        {"start to start", [this] { Link(101, 103, LinkType::StartToStart); }, 32, nullptr},
        {"separator beyond ASCII",
         [this] {
             // With a single link the separator would not even appear in the text, yet the short
             // way still declines.
             project.SetListSeparator(QChar(0x00B7));
             Link(101, 103);
         },
         32, nullptr},
        {"text longer than the room",
         [this] {
             // "102,101" takes seven characters and the room is six, so the result is -1 and not a
             // shortened list.
             Link(102, 103);
             Link(101, 103);
         },
         6, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        project.RemoveAllLinks();
        // The separator has to be reset before the case arranges its own, or the semicolon of one
        // case would carry over into the next.
        project.SetListSeparator(QLatin1Char(','));
        test.arrange();
        char plain[32];
        const qsizetype length = project.PlainUniqueIdPredecessors(3, plain, test.room);
        // A length of 0 is a valid answer, the empty list of a task without predecessors. Only -1
        // says that the caller has to take the general text.
        if (test.plain == nullptr) {
            EXPECT_EQ(length, -1);
            continue;
        }
        ASSERT_GE(length, 0);
        // The text is read by the returned length, so the test does not depend on a closing zero.
        EXPECT_EQ(std::string(plain, static_cast<size_t>(length)), test.plain);
        EXPECT_EQ(QString::fromLatin1(plain, length),
                  project.FormatDependencyFieldAt(3, FieldId::UniqueIdPredecessors, project.GetNumberFormat(),
                                                  true));
    }
}

TEST_F(DependencyTextTest, ALagFinerThanItsShownDigitsIsStoredAsShown)
{
    // Two decimals, 8 hours a day: one minute is 0.002 days, which shows as 0.
    ASSERT_EQ(project.GetNumberFormat().Digits(), 2);
    // The typed number is rounded to its shown digits before it becomes minutes. For example
    // 0.126d becomes 0.13d, which is 62.4 minutes and stored as 62; without that rounding it would
    // be 60. Likewise 1.015eh becomes 1.02eh, or 61 minutes. A lag that rounds to nothing
    // disappears, and with it the FS that only a lag calls for.
    const struct
    {
        const char* typed;
        int amount; // stored minutes
        const char* written;
    } cases[] = {
        {"3.004,", 0, "3"},
        {"3FF+0.003d", 0, "3FF"},
        {"3FS-0.004d", 0, "3"},
        {"3SS+0.126d", 62, "3SS+0.13d"},
        {"3SS+0.0166h", 1, "3SS+0.02h"},
        {"3SF-0.002w", 0, "3SF"},
        {"3FS+0.0004mo", 0, "3"},
        {"3FS+0.4m", 0, "3"},
        {"3SS+0.004ed", 0, "3SS"},
        {"3FS+1.015eh", 61, "3FS+1.02eh"},
        {"3FS+0.0004emo", 0, "3"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.typed);
        // The cases share task 4, so its link from the case before has to go first.
        project.RemoveAllLinks();
        ASSERT_TRUE(project.SetCurrentRow(4));
        ASSERT_EQ(project.SetDependencyFieldFromText(4, FieldId::Predecessors,
                                                     QString::fromLatin1(test.typed), true),
                  FieldEditResult::Stored);
        ASSERT_EQ(project.GetLinkCount(), 1);
        EXPECT_EQ(CPackedDuration::FromPacked(LinksOf(project)[0].lag).Amount(), test.amount);
        const QString written = project.FormatDependencyFieldAt(
            project.GetCurrentRow(), FieldId::Predecessors, project.GetNumberFormat(), true);
        EXPECT_EQ(written, QString::fromLatin1(test.written));
        // Read back, the text makes the same link and is written the same.
        const std::vector<CTaskLink> links = LinksOf(project);
        // Clearing the field removes the link. Were it still there, the next edit would return
        // Equal instead of Stored.
        project.SetDependencyFieldFromText(4, FieldId::Predecessors, QString(), true);
        ASSERT_EQ(project.SetDependencyFieldFromText(4, FieldId::Predecessors, written, true),
                  FieldEditResult::Stored);
        ASSERT_EQ(project.GetLinkCount(), 1);
        EXPECT_EQ(CPackedDuration::FromPacked(LinksOf(project)[0].lag).Amount(), test.amount);
        EXPECT_EQ(project.FormatDependencyFieldAt(4, FieldId::Predecessors, project.GetNumberFormat(), true),
                  written);
    }

    // A lag made elsewhere that shows as 0 is written as none, not "3SS+0d".
    project.RemoveAllLinks();
    // Two minutes are about 0.004 days, which two decimals show as 0. The type still has to be
    // written.
    Link(103, 104, LinkType::StartToStart, Lag(2, DurationUnit::Days));
    ASSERT_TRUE(project.SetCurrentRow(4));
    EXPECT_EQ(project.FormatDependencyFieldAt(4, FieldId::Predecessors, project.GetNumberFormat(), true),
              QStringLiteral("3SS"));
}

TEST_F(DependencyTextTest, ABadEntryFailsTheTextButTheGoodOnesStay)
{
    ASSERT_TRUE(project.SetCurrentRow(3));
    // The entry after the bad one is still read: false reports that something was wrong, not that
    // nothing was done. Callers that need all or nothing use SetDependencyFieldFromText instead.
    EXPECT_FALSE(project.SetPredecessorsFromText(3, QStringLiteral("101, nonsense,102SS+1d")));
    ASSERT_EQ(project.GetLinkCount(), 2);
    EXPECT_TRUE(project.HasLinkBetween(Key(101), Key(103)));
    EXPECT_TRUE(project.HasLinkBetween(Key(102), Key(103)));

    // The task itself, and a task already linked to it either way, add nothing.
    EXPECT_FALSE(project.SetPredecessorsFromText(3, QStringLiteral("103")));
    // 101 already leads to 103, so the opposite direction is refused as well.
    EXPECT_FALSE(project.SetSuccessorsFromText(3, QStringLiteral("101")));
    // Naming another type neither counts as a new link nor adds a second one beside the first.
    EXPECT_FALSE(project.SetPredecessorsFromText(3, QStringLiteral("102FF")));
    EXPECT_EQ(project.GetLinkCount(), 2);
    EXPECT_TRUE(project.SetSuccessorsFromText(3, QStringLiteral("105")));
    EXPECT_TRUE(project.HasLinkBetween(Key(103), Key(105)));
}

TEST_F(DependencyTextTest, NumbersOutsideTheTaskIdsAreRefused)
{
    // The number is the base of the project's keys: 0x00400000 is 4194304, and its task 7 has the
    // key 0x00400007. IDs inside a project therefore have to stay below 4194304.
    project.AddSubproject(QStringLiteral("C:\\plans\\b.mpp"), QStringLiteral("b"), 0x00400000, 0);
    project.AddSubproject(QStringLiteral("C:\\plans\\high.mpp"), QStringLiteral("high"), 0x80000000, 0);
    ASSERT_TRUE(project.SetCurrentRow(3));
    // 4194304 would reach into the next project's keys; 0 and negatives are no ids.
    for (const char* text :
         {"4194304", "0", "-5", "99999999999", "C:\\plans\\high.mpp\\5", "D:\\none.mpp\\5"})
        EXPECT_FALSE(project.SetPredecessorsFromText(3, QString::fromLatin1(text))) << text;
    EXPECT_EQ(project.GetLinkCount(), 0);
    // Adding 4194304 to an ID would give a key in the range of the next project, so it resolves to
    // none. The next line asks on behalf of row 99, which the chart does not have.
    EXPECT_TRUE(project.ResolveTaskRef(QString(), 4194304, 3).IsNone());
    EXPECT_TRUE(project.ResolveTaskRef(QString(), 1, 99).IsNone());
    // The path is matched without regard to case, and the key is the base of that project plus 7.
    EXPECT_EQ(project.ResolveTaskRef(QStringLiteral("c:\\PLANS\\b.mpp"), 7, 3), CTaskKey(0x00400007));
    // The same limit holds when searching by unique ID: the number is not wrapped back to 101,
    // which would find task 1.
    EXPECT_EQ(project.FindTaskIndexByRefUID(QString(), 4194304 + 101, Key(103)), -1);

    // An entry into the other project links to a task the chart need not hold.
    EXPECT_TRUE(project.SetPredecessorsFromText(3, QStringLiteral("C:\\plans\\b.mpp\\7")));
    // Nothing with this key was added to the chart, so the link has an end without a row.
    EXPECT_TRUE(project.HasLinkBetween(CTaskKey(0x00400007), Key(103)));
}

TEST_F(DependencyTextTest, AnotherProjectsPathIsWrittenOnlyWithTwoProjects)
{
    // Task 7 of the project whose keys begin at 0x00400000. Its text shows only the 7 until there
    // are two projects to tell apart.
    const CTaskKey other(0x00400007);
    EXPECT_EQ(project.FormatTaskRef(other, LinkType::FinishToStart, Lag(0, DurationUnit::Days)),
              QStringLiteral("7"));
    project.AddSubproject(QStringLiteral("C:\\plans\\a.mpp"), QStringLiteral("a"), 0, 0);
    EXPECT_EQ(project.FormatTaskRef(other, LinkType::FinishToStart, Lag(0, DurationUnit::Days)),
              QStringLiteral("7"));
    project.AddSubproject(QStringLiteral("C:\\plans\\b.mpp"), QStringLiteral("b"), 0x00400000, 0);
    EXPECT_EQ(project.FormatTaskRef(other, LinkType::StartToStart, Lag(0, DurationUnit::Days)),
              QStringLiteral("C:\\plans\\b.mpp\\7SS"));

    // Row 6 now holds the foreign task, so it has an ID of its own and can appear in the ID list
    // as well.
    project.AddTask(6, other, 1);
    // Made before the link from 101, so it comes first in both texts below.
    project.AddLink(other, Key(103), LinkType::FinishToStart, Lag(0, DurationUnit::Days));
    Link(101, 103);
    ASSERT_TRUE(project.SetCurrentRow(3));
    const CNumberFormat& format = project.GetNumberFormat();
    // This call writes the full path before the unique ID; the next one, with false as its last
    // argument, writes the short project name before the row ID.
    EXPECT_EQ(project.FormatDependencyFieldAt(3, FieldId::UniqueIdPredecessors, format, true),
              QStringLiteral("C:\\plans\\b.mpp\\7,101"));
    EXPECT_EQ(project.FormatDependencyFieldAt(3, FieldId::Predecessors, format, false),
              QStringLiteral("b\\6,1"));
    EXPECT_EQ(project.GetTaskProjectName(6), QStringLiteral("b"));
    // One entry with a path is enough for true. Types and lags alone, as in the next text, do not
    // make an entry external.
    EXPECT_TRUE(project.HasExternalTaskRef(QStringLiteral("3,C:\\plans\\b.mpp\\7")));
    EXPECT_FALSE(project.HasExternalTaskRef(QStringLiteral("3,4FS+1d")));
}

TEST_F(DependencyTextTest, FiltersNumberMapsAndLinkEndsOutsideTheChart)
{
    Link(101, 103);
    Link(102, 103);
    // Such an end has no row to take an ID from. It is left out of the first text below, although
    // the link itself stays in the project.
    Link(999, 103); // not in the chart
    ASSERT_TRUE(project.SetCurrentRow(3));
    const CNumberFormat& format = project.GetNumberFormat();
    EXPECT_EQ(project.FormatDependencyFieldAt(3, FieldId::UniqueIdPredecessors, format, true),
              QStringLiteral("101,102"));
    // The filter lets only task 102 through, and the map then replaces its ID 2 by 7. Without the
    // filter 101 would be listed too.
    const QSet<CTaskKey> filter{Key(102)};
    const QHash<CTaskKey, int> numbers{{Key(102), 7}};
    EXPECT_EQ(project.FormatDependencyFieldAt(3, FieldId::Predecessors, format, true, &filter, &numbers),
              QStringLiteral("7"));
    // A linked plan shows the ends it holds outside the chart by their cached IDs.
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    // The cache supplies both forms of the outside task, 42 for the ID list and "1.4" for the VOK
    // list. Tasks 101 and 102 have no code, so the VOK text holds that one entry only.
    project.SetExternalTaskInfo(Key(999), 42, QStringLiteral("1.4"));
    EXPECT_EQ(project.FormatDependencyFieldAt(3, FieldId::Predecessors, format, true),
              QStringLiteral("1,2,42"));
    EXPECT_EQ(project.FormatDependencyFieldAt(3, FieldId::VokPredecessors, format, true),
              QStringLiteral("1.4"));
}

// The VOK lists name the other tasks by their codes: a task without a code
// has no entry, whatever its outline number.
TEST_F(DependencyTextTest, VokListsWriteOnlyTasksWithACode)
{
    Link(101, 103);
    Link(102, 103);
    Link(103, 104);
    Link(103, 105);
    // All four linked tasks get an outline number, so a writer that fell back on it would add
    // entries for tasks 2 and 4.
    for (int row : {1, 2, 4, 5})
        project.GetTask(row)->SetText(FieldId::OutlineNumber, QString::number(row));
    // One task on each side gets a code, which leaves one entry to write and one to skip in both
    // lists.
    project.GetTask(1)->SetText(FieldId::Vok, QStringLiteral("A.1"));
    project.GetTask(5)->SetText(FieldId::Vok, QStringLiteral("C.2"));
    ASSERT_TRUE(project.SetCurrentRow(3));
    const CNumberFormat& format = project.GetNumberFormat();
    EXPECT_EQ(project.FormatDependencyFieldAt(3, FieldId::VokPredecessors, format, true),
              QStringLiteral("A.1"));
    EXPECT_EQ(project.FormatDependencyFieldAt(3, FieldId::VokSuccessors, format, true),
              QStringLiteral("C.2"));
}

TEST_F(DependencyTextTest, ATextClosingALoopIsRefusedAndTheLinksStandAsBefore)
{
    Link(103, 104);
    Link(104, 105);
    Link(101, 102); // task 2's predecessor, kept through the failed edit
    Link(102, 105);
    // Kept for a full comparison after each refused edit. It covers the order, types and lags of
    // the links as well as their ends.
    const std::vector<CTaskLink> before = LinksOf(project);
    ASSERT_TRUE(project.SetCurrentRow(2));
    // All texts are tried on task 2, which has predecessor 1 and successor 5. Naming 5 as a
    // predecessor would close a ring, and so would naming 1 as a successor. In "5,1", "103,x" and
    // "3,3" a good entry comes first, which shows that one refused entry turns down the whole
    // text.
    struct
    {
        const char* name;
        int field;
        const char* text;
    } const refused[] = {
        {"a loop through three tasks", FieldId::Predecessors, "5"},
        {"a loop back from its successor", FieldId::Successors, "5,1"},
        {"the task itself", FieldId::Predecessors, "2"},
        {"the project's top task", FieldId::Predecessors, "0"},
        {"one bad entry", FieldId::UniqueIdPredecessors, "103,x"},
        {"the same task twice", FieldId::Predecessors, "3,3"},
    };
    for (const auto& test : refused) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(project.SetDependencyFieldFromText(2, test.field, QString::fromLatin1(test.text), true),
                  FieldEditResult::Refused);
        EXPECT_EQ(LinksOf(project), before);
        EXPECT_EQ(CProjectData::GetInvalidValueMessageId(test.field), StringId::InvalidDependency);
    }
    // Without apply a valid text is only tried.
    EXPECT_EQ(project.SetDependencyFieldFromText(2, FieldId::Predecessors, QStringLiteral("3"), false),
              FieldEditResult::Stored);
    EXPECT_EQ(LinksOf(project), before);
    // The text replaces the whole predecessor list, so 103 comes in and the link from 101 goes.
    EXPECT_EQ(project.SetDependencyFieldFromText(2, FieldId::Predecessors, QStringLiteral("3"), true),
              FieldEditResult::Stored);
    EXPECT_TRUE(project.HasLinkBetween(Key(103), Key(102)));
    EXPECT_FALSE(project.HasLinkBetween(Key(101), Key(102)));
}

TEST_F(DependencyTextTest, ImportedLinkTextsMakeEachLinkOnce)
{
    // Both ends of the link 102 -> 104 name it, and task 103 names 102 twice.
    const std::vector<int> columns = {
        FieldId::Id,      FieldId::UniqueIdPredecessors, FieldId::UniqueIdSuccessors,
        FieldId::Project, FieldId::Subproject,           FieldId::ExternalTask};
    // Names the link to 104 without a type, while the predecessor text of task 4 gives the same
    // link as SS. The two must not become two links.
    project.GetTask(2)->SetSuccessorText(QStringLiteral("104"));
    project.GetTask(3)->SetPredecessorText(QStringLiteral("102,102"));
    project.GetTask(4)->SetPredecessorText(QStringLiteral("102SS"));
    project.GetTask(5)->SetFlag(FieldId::ExternalTask, true);
    // The four entries in these texts describe two links, and the result counts links made, not
    // entries read.
    EXPECT_EQ(project.BuildLinksFromFields(columns, {}, nullptr), 2);
    EXPECT_TRUE(project.HasLinkBetween(Key(102), Key(103)));
    EXPECT_TRUE(project.HasLinkBetween(Key(102), Key(104)));
    // The second link is the one from 102 to 104. The type in the predecessor text stands, not the
    // plain finish-to-start of the successor text.
    EXPECT_EQ(LinksOf(project)[1].type, LinkType::StartToStart);
}

TEST_F(DependencyTextTest, PastedRowsLinkThroughTheirIdTable)
{
    // The current row is moved away from the pasted task, as the row that receives the links is
    // passed in the call.
    project.SetCurrentRow(0);
    // Rows 3-5 were pasted with the IDs 10, 11 and 12 of their source.
    EXPECT_TRUE(project.AddLinksFromIdList(QStringLiteral("10,11FF"), 5, {10, 11, 12}, 3));
    EXPECT_TRUE(project.HasLinkBetween(Key(103), Key(105)));
    EXPECT_TRUE(project.HasLinkBetween(Key(104), Key(105)));
    // None of the three adds a link: 12 stands for row 5 itself, 13 is not in the list, and 10 is
    // already linked.
    EXPECT_FALSE(project.AddLinksFromIdList(QStringLiteral("12,13,10"), 5, {10, 11, 12}, 3));
    EXPECT_EQ(project.GetLinkCount(), 2);
}

TEST_F(DependencyTextTest, RowZeroNeverTakesPartInALinkField)
{
    // The links are collected in a table of the test's own, so what was parsed can be looked at
    // directly.
    CLinkTable target;
    // Row 0 is refused as the owner of the field, and in the next call as an entry in the field of
    // another task.
    EXPECT_FALSE(project.ParseLinkField(FieldId::Predecessors, QStringLiteral("1"), 0, target, false,
                                        QLatin1Char(',')));
    EXPECT_FALSE(
        project.ParseLinkField(FieldId::Successors, QStringLiteral("0"), 2, target, false, QLatin1Char(',')));
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_TRUE(
        project.ParseLinkField(FieldId::Successors, QStringLiteral("1"), 2, target, false, QLatin1Char(',')));
    // A successor entry points away from its owner, so "1" in row 2 makes the link from 102 to
    // 101.
    EXPECT_TRUE(target.HasLinkFromTo(Key(102), Key(101)));
}

// A plan that hands out whole link texts.
class FakePlan : public CPlanLinkTexts
{
public:
    PlanVersion Version() const override { return PlanVersion::Project2003; }
    // Answers for task 104 only. For another key it returns false and leaves both texts as they
    // were.
    bool GetProjectTaskLinkTexts(CTaskKey key, QString& predecessors, QString& successors) override
    {
        if (key != CTaskKey(104))
            return false;
        predecessors = QStringLiteral("101,102,103");
        // The caller may pass a string that already holds something, so the empty list has to be
        // set explicitly.
        successors.clear();
        return true;
    }
};

TEST_F(DependencyTextTest, TextsCutShortAreFetchedWholeFromThePlan)
{
    // The two dots at the end mark a text that was cut short. Read as it stands, it would give
    // only the link from 101.
    project.GetTask(4)->SetPredecessorText(QStringLiteral("101,.."));
    FakePlan plan;
    // Three links show that the plan's text "101,102,103" was used in place of the stored one.
    EXPECT_EQ(project.BuildLinksFromFields({FieldId::UniqueIdPredecessors}, {}, &plan), 3);
    EXPECT_TRUE(project.HasLinkBetween(Key(103), Key(104)));
}

} // namespace
