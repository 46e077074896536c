/*
 * Checks how a task becomes a packed border key and how the parts of that key index the table of
 * box styles. A table of tasks goes through CBorderKey::OfTask, and the parts read back must be
 * the expected style indexes. The other tests pack chosen numbers to pin the bit layout, and check
 * the style names, index ranges and flag fields that give those indexes their meaning.
 */
#include "model/fields/BorderKey.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "model/project/TaskFieldValues.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct KeyCase
{
    const char* name;
    bool summary;
    // Runs on a newly made task, so a case sets only the fields that differ from a plain one.
    std::function<void(CTaskFieldValues&)> set;
    int criticalPath;
    int flags;
    int progress;
};

TEST(BorderKey, MapsTaskToTheThreeBoxStyles)
{
    // The last three numbers are style indexes: critical path up to 6, flags 7 to 28, progress up
    // to 36. Flag n has style n + 8, so Flag3 gives 11 and Flag12 gives 20; with both set the
    // lower flag wins. Without a flag the part is 7 for a task and 8 for a summary.
    const KeyCase cases[] = {
        {"plain task", false, [](CTaskFieldValues&) {}, 3, 7, 29},
        {"plain summary", true, [](CTaskFieldValues&) {}, 5, 8, 31},
        {"critical task in progress", false,
         [](CTaskFieldValues& t) {
             t.SetFlag(FieldId::Critical, true);
             t.SetPercent(FieldId::PercentComplete, 40);
         },
         0, 7, 32},
        {"critical milestone done", false,
         [](CTaskFieldValues& t) {
             t.SetFlag(FieldId::Critical, true);
             t.SetFlag(FieldId::Milestone, true);
             t.SetPercent(FieldId::PercentComplete, 100);
         },
         1, 7, 35},
        {"milestone at 0%", false, [](CTaskFieldValues& t) { t.SetFlag(FieldId::Milestone, true); }, 4, 7,
         30},
        {"critical summary done", true,
         [](CTaskFieldValues& t) {
             t.SetFlag(FieldId::Critical, true);
             t.SetPercent(FieldId::PercentComplete, 100);
         },
         2, 8, 36},
        {"summary half done", true, [](CTaskFieldValues& t) { t.SetPercent(FieldId::PercentComplete, 50); },
         5, 8, 33},
        {"external beats critical", false,
         [](CTaskFieldValues& t) {
             t.SetFlag(FieldId::ExternalTask, true);
             t.SetFlag(FieldId::Critical, true);
         },
         6, 7, 29},
        {"first flag wins", false,
         [](CTaskFieldValues& t) {
             t.SetFlag(FieldId::Flag12, true);
             t.SetFlag(FieldId::Flag3, true);
         },
         3, 11, 29},
        {"Flag12 alone", true, [](CTaskFieldValues& t) { t.SetFlag(FieldId::Flag12, true); }, 5, 20, 31},
        {"task done", false, [](CTaskFieldValues& t) { t.SetPercent(FieldId::PercentComplete, 100); }, 3, 7,
         34},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskFieldValues task(1, 1, 1);
        c.set(task);
        const CBorderKey key = CBorderKey::OfTask(task, c.summary);
        EXPECT_EQ(key.IsSummary(), c.summary);
        EXPECT_EQ(key.BoxKind(), c.summary ? 0 : 1);
        EXPECT_EQ(key.Part(BoxStyle::CriticalPath), c.criticalPath);
        EXPECT_EQ(key.Part(BoxStyle::Flags), c.flags);
        EXPECT_EQ(key.Part(BoxStyle::Progress), c.progress);
        // Whatever the fields hold, a part must stay inside its own policy's range, or it would
        // pick a style of another group.
        for (int policy = 0; policy < BoxStyle::PolicyCount; ++policy)
            EXPECT_TRUE(BoxStyle::PolicyRange(policy).Contains(key.Part(policy))) << policy;
    }
}

TEST(BorderKey, PacksBitsAndProgressMarks)
{
    const CBorderKey key = CBorderKey::Pack(true, 2, 11, 33);
    // The summary bit is bit 31 and the parts start at bits 12, 6 and 0, so this value is
    // 0x800022E1.
    EXPECT_EQ(key.Value(), 0x80000000u | 2u << 12 | 11u << 6 | 33u);
    EXPECT_TRUE(key.IsStarted());
    EXPECT_FALSE(key.IsCompleted());
    EXPECT_EQ(CBorderKey::Pack(false, 70, 0, 0).Part(BoxStyle::CriticalPath), 70 & 63); // parts keep 6 bits
    EXPECT_EQ(key.Part(99), 2); // an unknown policy reads the critical-path part
    for (int progress : {29, 30, 31})
        EXPECT_FALSE(CBorderKey::Pack(false, 0, 0, progress).IsStarted()) << progress;
    for (int progress : {34, 35, 36})
        EXPECT_TRUE(CBorderKey::Pack(false, 0, 0, progress).IsCompleted()) << progress;
}

TEST(BoxStyles, NamesRangesAndFlagFields)
{
    EXPECT_EQ(BoxStyle::Name(0), QStringLiteral("Critical Task"));
    EXPECT_EQ(BoxStyle::Name(36), QStringLiteral("Completed Summary"));
    EXPECT_TRUE(BoxStyle::Name(37).isEmpty());
    // The round trip also proves the names distinct: of two equal names Find could return just one
    // index.
    for (int i = 0; i < BoxStyle::kCount; ++i)
        EXPECT_EQ(BoxStyle::Find(BoxStyle::Name(i)), i);
    EXPECT_EQ(BoxStyle::Find(u"critical task"), -1); // names compare exactly
    EXPECT_EQ(BoxStyle::Find(u""), -1);
    EXPECT_EQ(BoxStyle::PolicyRange(BoxStyle::Flags).first, 7);
    EXPECT_EQ(BoxStyle::PolicyRange(BoxStyle::Flags).last, 28);
    EXPECT_EQ(BoxStyle::PolicyRange(BoxStyle::Progress).last, 36);
    // A policy that does not exist falls back to the critical-path range, as Part does above.
    EXPECT_EQ(BoxStyle::PolicyRange(-1).last, 6);
    // The field ids run on in two blocks: styles 9 to 18 map to 72 to 81, styles 19 to 28 to 174
    // to 183.
    EXPECT_EQ(BoxStyle::FlagFieldOf(9), 72);
    EXPECT_EQ(BoxStyle::FlagFieldOf(18), 81);
    EXPECT_EQ(BoxStyle::FlagFieldOf(19), 174);
    EXPECT_EQ(BoxStyle::FlagFieldOf(28), 183);
    for (int index : {-1, 0, 8, 29, 37})
        EXPECT_EQ(BoxStyle::FlagFieldOf(index), -1) << index;
}

} // namespace
