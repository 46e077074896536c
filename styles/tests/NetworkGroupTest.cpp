// Group nodes of the network chart: their element, the list operations,
// the builders by outline and by fields, and time bands of tasks.
#include "styles/NetworkGroupBuild.h"
#include "styles/NetworkGroupValues.h"
#include "styles/TimebandRange.h"
#include "styles/TimebandStyle.h"

#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"

#include "StyleTestSupport.h"

#include <map>

namespace {

// Lets the tests write task keys as plain ints.
CTaskKey Key(int id)
{
    return CTaskKey(static_cast<std::uint32_t>(id));
}

// A list from {id, name, level} rows.
struct Row
{
    int id;
    const char* name;
    int level;
};
// Both flags passed to the nodes are true, so a test about names, ids or order need not mention
// them.
CNetworkGroupList MakeList(std::initializer_list<Row> rows)
{
    CNetworkGroupList list;
    for (const Row& r : rows)
        list.push_back(std::make_unique<CNetworkGroupNode>(r.id, QString::fromUtf8(r.name), r.level, true, true));
    return list;
}

// Ids in list order; the tests compare them to see order and identity at once.
std::vector<int> Ids(const CNetworkGroupList& list)
{
    std::vector<int> ids;
    for (const auto& node : list)
        ids.push_back(node->id);
    return ids;
}

// Adds nothing to its base. Each test builds its own list or project, so no state passes from one
// to the next.
class NetworkGroupTest : public StyleTest
{
};

TEST_F(NetworkGroupTest, ElementIsAlwaysEmptyWithId)
{
    // The id is written even when it is 0, while the empty name, level 0 and the false flags are
    // left out.
    CNetworkGroupNode node(0, QString(), 0, false, false);
    EXPECT_EQ(WriteText([&](CXmlWriter& w) { node.WriteXml(w, false); }), QStringLiteral(R"(<grp id="0"/>)"));
    node = CNetworkGroupNode(12, QStringLiteral("Roof & walls"), 2, true, false);
    node.closed = node.focus = true;
    const QString text = WriteText([&](CXmlWriter& w) { node.WriteXml(w, false); });
    EXPECT_EQ(text, QStringLiteral(R"(<grp id="12" name="Roof &amp; walls" level="2" hdr="yes" focus="yes" closed="yes"/>)"));
    // Starts with other values than the text carries, so equality at the end shows that reading
    // replaced them. The hidden flag is set although the element has no attribute for it.
    CNetworkGroupNode read(5, QStringLiteral("old"), 1, true, true);
    read.hidden = true;
    CXmlReader reader;
    struct Reader : CXmlHandler
    {
        CNetworkGroupNode* node;
        void OnStartElement(CXmlReader& r, QStringView name) override
        {
            if (name == u"grp")
                node->ReadXml(r);
        }
    } handler;
    handler.node = &read;
    ASSERT_TRUE(reader.Parse(text.toUtf8(), handler));
    EXPECT_EQ(read, node);
}

TEST_F(NetworkGroupTest, ReadLevelsAreClampedAndNegativeIdsKept)
{
    struct Case
    {
        const char* text;
        int id, level;
    };
    // Levels end up within 0 to 2: 7 becomes 2, the smallest int becomes 0, and text that is no
    // number counts as 0. A missing id reads as 0, and -3 is kept because negative ids are in use
    // for special groups.
    const Case cases[] = {
        {R"(<grp id="4" level="7"/>)", 4, 2},
        {R"(<grp id="4" level="-2147483648"/>)", 4, 0},
        {R"(<grp id="-3" level="x"/>)", -3, 0},
        {R"(<grp level="1"/>)", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled with values that differ from the defaults, so an absent attribute has to reset
        // its field and not leave "x" or the header flag behind.
        CNetworkGroupNode node(9, QStringLiteral("x"), 1, true, true);
        struct Reader : CXmlHandler
        {
            CNetworkGroupNode* node;
            void OnStartElement(CXmlReader& r, QStringView) override { node->ReadXml(r); }
        } handler;
        handler.node = &node;
        CXmlReader reader;
        ASSERT_TRUE(reader.Parse(QByteArray(c.text), handler));
        EXPECT_EQ(node.id, c.id);
        EXPECT_EQ(node.level, c.level);
        EXPECT_TRUE(node.name.isEmpty());
        EXPECT_FALSE(node.headerShown);
    }
}

TEST_F(NetworkGroupTest, NextIdNeverCollidesWithSpecialIds)
{
    EXPECT_EQ(NextGroupNodeId({}), 0);
    EXPECT_EQ(NextGroupNodeId(MakeList({{-3, "Milestones", 0}})), 0);
    // The next id is one above the highest: max(4, 1) + 1 = 5. A list with only the negative id
    // starts at 0, as an empty one does.
    EXPECT_EQ(NextGroupNodeId(MakeList({{-3, "Milestones", 0}, {4, "a", 0}, {1, "b", 1}})), 5);
}

TEST_F(NetworkGroupTest, FindsByPathTrimmingListNamesOnly)
{
    const CNetworkGroupList list =
        MakeList({{0, " Smith ", 0}, {1, "Design", 1}, {2, "Build", 1}, {3, "Jones", 0}, {4, "Build", 1}});
    const QString build = QStringLiteral("build"), padded = QStringLiteral(" Build");
    // Case is ignored and the blanks around " Smith " in the list are trimmed. The searched text
    // is not trimmed, so " Build" finds nothing further down.
    EXPECT_EQ(FindGroupNodeByPath(list, QStringLiteral("smith")), 0);
    // "Build" occurs under both parents, so the first name decides: position 2 below Smith, 4
    // below Jones.
    EXPECT_EQ(FindGroupNodeByPath(list, QStringLiteral("Smith"), &build), 2);
    EXPECT_EQ(FindGroupNodeByPath(list, QStringLiteral("Jones"), &build), 4);
    EXPECT_EQ(FindGroupNodeByPath(list, QStringLiteral("Smith"), &padded), kNoGroup);
    EXPECT_EQ(FindGroupNodeByPath(list, QStringLiteral("Nobody")), kNoGroup);
    EXPECT_EQ(FillGroupPathNames(list, 4), (QStringList{QStringLiteral("Jones"), QStringLiteral("Build")}));
    // The parent is the nearest earlier node of a lower level. Jones is at level 0 and so has
    // none.
    EXPECT_EQ(FindParentGroup(list, 4), 3);
    EXPECT_EQ(FindParentGroup(list, 3), kNoGroup);
}

TEST_F(NetworkGroupTest, MovesBlocksAmongSiblings)
{
    struct Case
    {
        const char* name;
        int position;
        bool up;
        bool moved;
        std::vector<int> ids;
    };
    // A node moves together with its children and only past siblings. Moving B up takes {3, 4} in
    // front of {0, 1, 2}; moving A down gives the same order. A2 cannot go down, because the next
    // node, B, is on a higher level.
    const Case cases[] = {
        {"second up", 3, true, true, {3, 4, 0, 1, 2, 5}},
        {"first down", 0, false, true, {3, 4, 0, 1, 2, 5}},
        {"first up stays", 0, true, false, {0, 1, 2, 3, 4, 5}},
        {"last down stays", 5, false, false, {0, 1, 2, 3, 4, 5}},
        {"child within its parent", 2, true, true, {0, 2, 1, 3, 4, 5}},
        {"last child down stays", 2, false, false, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since a move changes the list in place.
        CNetworkGroupList list =
            MakeList({{0, "A", 0}, {1, "A1", 1}, {2, "A2", 1}, {3, "B", 0}, {4, "B1", 1}, {5, "C", 0}});
        EXPECT_EQ(c.up ? MoveGroupUp(list, c.position, {}) : MoveGroupDown(list, c.position, {}), c.moved);
        EXPECT_EQ(Ids(list), c.ids);
    }
    CNetworkGroupList list = MakeList({{0, "A", 0}, {1, "B", 0}, {2, "C", 0}});
    const CNetworkGroupNode* excluded[] = {list[1].get()};
    // C jumps over B and lands before the next sibling that is not excluded, A, which gives {2, 0,
    // 1}.
    EXPECT_TRUE(MoveGroupUp(list, 2, excluded)); // passes over the excluded B
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 0, 1}));
    // A block moved onto its own position and a position outside the three nodes are both refused.
    EXPECT_FALSE(MoveGroupBlock(list, 0, 0));
    EXPECT_FALSE(MoveGroupBlock(list, 7, 0));
}

// Field texts and resources from tables, as the document would give them.
class CTableValues : public INetworkGroupValues
{
public:
    QString GetTaskFieldText(int index, int field) const override
    {
        // A pair that is not in the table gives an empty text, so tests enter only the texts they
        // care about.
        const auto it = texts.find({index, field});
        return it == texts.end() ? QString() : it->second;
    }
    int GetResourceCount() const override { return static_cast<int>(resources.size()); }
    QString GetResourceValue(int resource, int field) const override
    {
        // The index is not checked; it has to lie within 0 to GetResourceCount() - 1.
        const auto& r = resources[static_cast<std::size_t>(resource)];
        // The columns of a resource are name, initials and group, in that order. Other fields read
        // as empty.
        return field == FieldId::ResourceNames ? r[0] : field == FieldId::ResourceInitials ? r[1]
               : field == FieldId::ResourceGroup ? r[2] : QString();
    }

    // Keyed by row index and field, not by task key.
    std::map<std::pair<int, int>, QString> texts;
    std::vector<std::array<QString, 3>> resources;
};

// Project (0) > Design (1) > [Sketch, Review], Build (4) > [Walls], Finish.
struct SmallProject
{
    SmallProject()
    {
        // Ids run from 0 in row order, so in this project a task's id, key number and row are the
        // same number.
        const Row rows[] = {{0, "Project", 0}, {1, "Design", 1}, {2, "Sketch", 2}, {3, "Review", 2},
                            {4, "Build", 1},   {5, "Walls", 2},  {6, "Finish", 1}};
        for (const Row& r : rows) {
            const int i = r.id == 0 ? 0 : project.AddTask(r.id, Key(r.id), r.level); // the model starts with its top task
            project.GetTask(i)->SetText(FieldId::Name, QString::fromUtf8(r.name));
        }
        // "Red" and "red" differ only in case and " blue " has blanks around it, so grouping has
        // to merge the first two and trim the third.
        const char* text1[] = {"", "", "Red", " blue ", "", "red", ""};
        for (int i = 0; i < 7; ++i)
            values.texts[{i, FieldId::Text1}] = QString::fromUtf8(text1[i]);
        // The last resource's name is only white space but its group is Crew, which tests that a
        // blank name adds no entry below a named group.
        values.resources = {{QStringLiteral("Smith"), QStringLiteral("S"), QStringLiteral("Crew")},
                            {QStringLiteral("Adams"), QStringLiteral("A"), QStringLiteral("Office")},
                            {QStringLiteral(" \t"), QString(), QStringLiteral("Crew")}};
    }
    CProjectData project;
    CTableValues values;
};

// Puts the level digit before the name, as in "1Design". A group with an empty name shows as the
// digit alone.
std::vector<QString> LevelNames(const CNetworkGroupList& list)
{
    std::vector<QString> names;
    for (const auto& node : list)
        names.push_back(QString::number(node->level) + node->name);
    return names;
}

TEST_F(NetworkGroupTest, OutlineBuildKeepsFlagsById)
{
    SmallProject p;
    CNetworkGroupList list;
    BuildOutlineGroupNodes(p.project, list, true, false);
    // Only tasks with children become groups, and they take the task's id: 0, 1 and 4. The
    // milestones group has the id -3 and follows the root on level 1.
    EXPECT_EQ(Ids(list), (std::vector<int>{0, -3, 1, 4}));
    EXPECT_EQ(LevelNames(list), (std::vector<QString>{"0Project", "1Milestones", "1Design", "1Build"}));
    EXPECT_FALSE(list[0]->headerShown);
    EXPECT_TRUE(list[2]->headerShown);

    // Flags are set on Design, Project and Build. The next build drops the milestones group, so
    // Design moves from position 2 to 1 and Build from 3 to 2, and the flags must follow the id
    // and not the position.
    list[2]->hidden = true;
    list[0]->closed = true;
    list[3]->focus = true;
    BuildOutlineGroupNodes(p.project, list, false, true);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 4}));
    EXPECT_TRUE(list[0]->closed);
    EXPECT_FALSE(list[0]->contentShown);
    EXPECT_FALSE(list[1]->headerShown); // inside the closed root
    EXPECT_TRUE(list[1]->hidden);
    EXPECT_TRUE(list[2]->focus);
    // Walls is row 5 and lies under Build, now at position 2. The top task has no group above it.
    EXPECT_EQ(FindParentEntryOfTask(p.project, list, Key(5)), 2);
    EXPECT_EQ(FindParentEntryOfTask(p.project, list, Key(0)), kNoGroup);
}

TEST_F(NetworkGroupTest, FieldBuildSortsValuesAndEndsWithEmptyGroup)
{
    SmallProject p;
    CNetworkGroupList list;
    SGroupFields grouping;
    // Blank marks a level that is not used, so this grouping has one level.
    grouping.fields = {FieldId::Text1, FieldRange::Blank, FieldRange::Blank};
    // 1 sorts descending, which puts Red before blue.
    grouping.orders = {1, 0, 0};
    BuildFieldGroupNodes(p.project, p.values, list, true, grouping);
    // Sketch's "Red" and Walls' "red" share one group under the spelling met first. The group for
    // tasks without a text comes last, whatever the sort order.
    EXPECT_EQ(LevelNames(list), (std::vector<QString>{"0Milestones", "0Red", "0blue", "0"}));
    EXPECT_EQ(Ids(list), (std::vector<int>{-3, 0, 1, 2}));
    EXPECT_EQ(FindGroupNodeForTask(p.project, p.values, list, Key(3), grouping), 2);
    EXPECT_EQ(FindGroupNodeForTask(p.project, p.values, list, Key(99), grouping), kNoGroup);
}

TEST_F(NetworkGroupTest, FieldBuildByResourceGroupThenNames)
{
    SmallProject p;
    CNetworkGroupList list;
    SGroupFields grouping;
    grouping.fields = {FieldId::ResourceGroup, FieldId::ResourceNames, FieldRange::Blank};
    BuildFieldGroupNodes(p.project, p.values, list, false, grouping);
    // No resource lacks a group, so the empty group holds only the empty name.
    EXPECT_EQ(LevelNames(list), (std::vector<QString>{"0Crew", "1Smith", "0Office", "1Adams", "0", "1"}));
}

TEST_F(NetworkGroupTest, KeepModeRebuildKeepsFlagsByPathAndDropsGoneValues)
{
    SmallProject p;
    CNetworkGroupList list;
    SGroupFields grouping;
    grouping.fields = {FieldId::Text1, FieldRange::Blank, FieldRange::Blank};
    // The first build gives blue the id 0, Red 1 and the empty group 2, on which the ids below
    // rest.
    BuildFieldGroupNodes(p.project, p.values, list, false, grouping);
    ASSERT_EQ(LevelNames(list), (std::vector<QString>{"0blue", "0Red", "0"}));
    list[1]->hidden = true; // Red

    p.values.texts[{3, FieldId::Text1}] = QStringLiteral("Green"); // blue is gone
    BuildFieldGroupNodes(p.project, p.values, list, false, grouping);
    EXPECT_EQ(LevelNames(list), (std::vector<QString>{"0Green", "0Red", "0"}));
    // Red and the empty group are found again by path and keep 1 and 2. Green is new and gets 2 +
    // 1 = 3.
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(list[1]->hidden);

    p.values.texts[{3, FieldId::Text1}] = QStringLiteral("blue"); // back, with a new id
    BuildFieldGroupNodes(p.project, p.values, list, false, grouping);
    EXPECT_EQ(LevelNames(list), (std::vector<QString>{"0blue", "0Red", "0"}));
    // The highest id is now 3, so blue returns with 4; its former 0 is not taken up again.
    EXPECT_EQ(list[0]->id, 4);
}

TEST_F(NetworkGroupTest, ValueNamedMilestonesIsItsOwnGroup)
{
    SmallProject p;
    // A task text equal to the name of the special group. It replaces Sketch's "Red", so only
    // Walls' lower-case "red" is left for that group.
    p.values.texts[{2, FieldId::Text1}] = QStringLiteral("Milestones");
    CNetworkGroupList list;
    SGroupFields grouping;
    grouping.fields = {FieldId::Text1, FieldRange::Blank, FieldRange::Blank};
    BuildFieldGroupNodes(p.project, p.values, list, true, grouping);
    EXPECT_EQ(LevelNames(list), (std::vector<QString>{"0Milestones", "0blue", "0Milestones", "0red", "0"}));
    // The task belongs to the group made from its text at position 2, not to the special group of
    // the same name at position 0.
    EXPECT_EQ(FindGroupNodeForTask(p.project, p.values, list, Key(2), grouping), 2);
    list[0]->closed = true; // the milestones group
    list[2]->hidden = true; // the value's group

    // A rebuild keeps both, each with its own flags.
    BuildFieldGroupNodes(p.project, p.values, list, true, grouping);
    // The groups are told apart by more than their name: -3 stays with the milestones and 1 with
    // the value's group, so the flags set above do not mix.
    EXPECT_EQ(Ids(list), (std::vector<int>{-3, 0, 1, 2, 3}));
    EXPECT_TRUE(list[0]->closed);
    EXPECT_FALSE(list[0]->hidden);
    EXPECT_TRUE(list[2]->hidden);
    // A search by name passes over the special group, although it comes first in the list.
    EXPECT_EQ(FindGroupNodeByPath(list, QStringLiteral("Milestones")), 2);
}

TEST_F(NetworkGroupTest, ResourceTextsGroupByFirstEntryWithoutUnits)
{
    SmallProject p;
    // The separator is set here so that the comma in the text below splits it, whatever the
    // project's default is.
    p.project.SetListSeparator(u',');
    p.values.texts[{2, FieldId::ResourceNames}] = QStringLiteral("Smith[50%],Adams");
    // Only the first entry counts and its units in brackets are cut off: "Smith[50%],Adams"
    // becomes "Smith".
    EXPECT_EQ(GetGroupFieldText(p.project, p.values, 2, FieldId::ResourceNames), QStringLiteral("Smith"));
    EXPECT_EQ(GetGroupFieldText(p.project, p.values, 3, FieldId::ResourceNames), QString());
}

TEST_F(NetworkGroupTest, DateAtBandEndBelongsToNextBand)
{
    const CTimebandRange bands[] = {{0, COleDateTime(2024, 6, 3), COleDateTime(2024, 6, 10)},
                                    {1, COleDateTime(2024, 6, 10), COleDateTime(2024, 6, 17)}};
    // A band includes its start and excludes its end, so the shared date belongs to the second
    // band.
    EXPECT_EQ(FindTimebandOfDate(bands, COleDateTime(2024, 6, 10)), 1);
    // 23:59:45 plus 30 seconds is 00:00:15 on June 10, which already lies in the second band.
    EXPECT_EQ(FindTimebandOfDate(bands, COleDateTime(2024, 6, 9, 23, 59, 45)), 1); // shifted 30 seconds
    EXPECT_EQ(FindTimebandOfDate(bands, COleDateTime(2024, 6, 3)), 0);
    // The end of the last band lies in no band, and neither does a date that was never set.
    EXPECT_EQ(FindTimebandOfDate(bands, COleDateTime(2024, 6, 17)), -1);
    EXPECT_EQ(FindTimebandOfDate(bands, COleDateTime()), -1);
}

TEST_F(NetworkGroupTest, TaskBandDatesFollowTheCalendar)
{
    SmallProject p; // Monday to Friday 08:00-12:00, 13:00-17:00
    // Starts at Friday's closing hour and finishes at Monday's opening hour, so no working time
    // lies between the two.
    const CTimebandRange task{0, COleDateTime(2024, 6, 7, 17, 0), COleDateTime(2024, 6, 10, 8, 0)};
    // Scheduled from the start, the start date counts and moves on to the next working time:
    // Friday 17:00 becomes Monday 08:00. Scheduled from the finish, the finish moves back the
    // other way.
    EXPECT_EQ(CTimebandStyle::GetTaskTimebandDate(task, p.project), COleDateTime(2024, 6, 10, 8, 0));
    p.project.SetScheduleFromStart(false);
    EXPECT_EQ(CTimebandStyle::GetTaskTimebandDate(task, p.project), COleDateTime(2024, 6, 7, 17, 0));

    CTimebandStyle style;
    p.project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 6, 3, 8, 0));
    p.project.Summary().SetDate(FieldId::ProjectFinish, COleDateTime(2024, 7, 1, 17, 0));
    // The unset date is passed as the latest date, so the calls below also show what is used when
    // there is none.
    const COleDateTime earliest(2024, 6, 4, 8, 0), none;
    style.SetValue(CTimebandStyle::Origin, CTimebandStyle::FromFinish);
    EXPECT_EQ(style.GetRangeDate(p.project, earliest, none), earliest);
    // The same origin now gives the project finish instead of the earliest date, so the result
    // depends on Format as well. The setting stays in force for the calls that follow.
    style.SetValue(CTimebandStyle::Format, 2);
    EXPECT_EQ(style.GetRangeDate(p.project, earliest, none), COleDateTime(2024, 7, 1, 17, 0));
    style.SetValue(CTimebandStyle::Origin, CTimebandStyle::FromLatest);
    // There is no latest date to use, so the project finish takes its place.
    EXPECT_EQ(style.GetRangeDate(p.project, earliest, none), COleDateTime(2024, 7, 1, 17, 0));
    style.SetValue(CTimebandStyle::Origin, CTimebandStyle::FromEarliest);
    EXPECT_EQ(style.GetRangeDate(p.project, earliest, none), earliest);
}

} // namespace
