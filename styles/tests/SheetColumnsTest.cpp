// Task sheet columns: access outside the list, insert, remove and move.
#include "styles/SheetColumns.h"

#include "StyleTestSupport.h"

#include <vector>

namespace {

class SheetColumns : public StyleTest
{
};

// Five columns told apart by their fields 100 to 104.
CSheetColumns Five()
{
    CSheetColumns columns;
    for (int field = 100; field < 105; ++field) {
        SSheetColumn column;
        column.field = field;
        column.width = field; // each of the six values travels with its column
        column.title = QString::number(field);
        columns.Append(column);
    }
    return columns;
}

std::vector<int> Fields(const CSheetColumns& columns)
{
    std::vector<int> fields;
    for (int i = 0; i < columns.GetCount(); ++i) {
        fields.push_back(columns.GetField(i));
        // Width and title repeat the field, so a column that lost either on the way shows up here.
        EXPECT_EQ(columns.GetWidth(i), columns.GetField(i));
        EXPECT_EQ(columns.GetTitle(i), QString::number(columns.GetField(i)));
    }
    return fields;
}

TEST_F(SheetColumns, AccessOutsideTheListAnswersFallbacks)
{
    CSheetColumns columns = Five();
    // One before the list, one past its end and one far beyond. The getters answer fixed values,
    // SetWidth does nothing and Remove gives false; the list is compared afterwards to show that
    // it was left alone.
    for (int index : {-1, 5, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(columns.GetField(index), 233);
        EXPECT_EQ(columns.GetFormat(index), 0);
        EXPECT_EQ(columns.GetWidth(index), 0);
        EXPECT_TRUE(columns.HasAutomaticWidth(index));
        EXPECT_EQ(columns.GetTitleAlign(index), ColumnAlign::Centre);
        EXPECT_EQ(columns.GetDataAlign(index), ColumnAlign::Right);
        EXPECT_EQ(columns.GetTitle(index), "");
        columns.SetWidth(index, 50);
        EXPECT_FALSE(columns.Remove(index));
    }
    EXPECT_EQ(Fields(columns), (std::vector<int>{100, 101, 102, 103, 104}));
    EXPECT_EQ(columns.FindField(103), 3);
    EXPECT_EQ(columns.FindField(7), -1);
}

TEST_F(SheetColumns, InsertAndRemove)
{
    // Insert takes an index up to the count, so 5 appends; Remove needs an existing column, so 4
    // is the last it takes. The new column shows up as field 23.
    const struct
    {
        const char* name;
        bool insert;
        int index;
        bool done;
        std::vector<int> fields;
    } cases[] = {
        {"insert first", true, 0, true, {23, 100, 101, 102, 103, 104}},
        {"insert middle", true, 2, true, {100, 101, 23, 102, 103, 104}},
        {"insert at the end", true, 5, true, {100, 101, 102, 103, 104, 23}},
        {"insert past the end", true, 6, false, {100, 101, 102, 103, 104}},
        {"insert negative", true, -1, false, {100, 101, 102, 103, 104}},
        {"remove first", false, 0, true, {101, 102, 103, 104}},
        {"remove last", false, 4, true, {100, 101, 102, 103}},
        {"remove past the end", false, 5, false, {100, 101, 102, 103, 104}},
        {"remove negative", false, -1, false, {100, 101, 102, 103, 104}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSheetColumns columns = Five();
        EXPECT_EQ(c.insert ? columns.Insert(c.index) : columns.Remove(c.index), c.done);
        // Fields() is not used here: it expects width and title to match the field, and an
        // inserted column has width 0 and no title.
        std::vector<int> fields;
        for (int i = 0; i < columns.GetCount(); ++i)
            fields.push_back(columns.GetField(i));
        EXPECT_EQ(fields, c.fields);
    }
    // A new column: values left, unlike a read column without "aligndata".
    CSheetColumns columns;
    ASSERT_TRUE(columns.Insert(0));
    EXPECT_EQ(*columns.At(0), (SSheetColumn{FieldId::Id, {}, 0, ColumnAlign::Centre, ColumnAlign::Left, 0}));
}

TEST_F(SheetColumns, Move)
{
    // The target is a gap counted before anything moves, so it drops by one for each moved column
    // that stood before it: moving 1 and 3 to 5 gives 5 - 2 = 3, moving 0 and 4 to 2 gives 2 - 1 =
    // 1. A copy removes nothing, so 5 stays 5. The target is held between 0 and the count: 9
    // counts as 5, and -3 as 0. Indexes are sorted, and repeated or outside ones dropped, so {-1,
    // 3, 9, 1} works as {1, 3}.
    const struct
    {
        const char* name;
        int target;
        std::vector<int> indexes;
        bool copy;
        std::vector<int> fields;
        int newTarget;
        std::vector<int> newIndexes;
    } cases[] = {
        {"1 and 3 to the front", 0, {1, 3}, false, {101, 103, 100, 102, 104}, 0, {0, 1}},
        {"1 and 3 to the end", 5, {1, 3}, false, {100, 102, 104, 101, 103}, 3, {3, 4}},
        {"0 and 4 into the middle", 2, {0, 4}, false, {101, 100, 104, 102, 103}, 1, {1, 2}},
        {"onto itself", 1, {1}, false, {100, 101, 102, 103, 104}, 1, {1}},
        {"unsorted list", 0, {3, 1}, false, {101, 103, 100, 102, 104}, 0, {0, 1}},
        {"repeated index", 0, {3, 1, 3}, false, {101, 103, 100, 102, 104}, 0, {0, 1}},
        {"indexes outside", 0, {-1, 3, 9, 1}, false, {101, 103, 100, 102, 104}, 0, {0, 1}},
        {"nothing valid", 2, {5, -2}, false, {100, 101, 102, 103, 104}, 2, {}},
        {"target past the end", 9, {0}, false, {101, 102, 103, 104, 100}, 4, {4}},
        {"target negative", -3, {4}, false, {104, 100, 101, 102, 103}, 0, {0}},
        {"copy 1 and 3 to the front", 0, {3, 1}, true, {101, 103, 100, 101, 102, 103, 104}, 0, {0, 1}},
        {"copy to the end", 5, {0}, true, {100, 101, 102, 103, 104, 100}, 5, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSheetColumns columns = Five();
        // Move changes both arguments, hence the local copies: the target becomes the index of the
        // first moved column and the list the new places of the moved ones. With no valid index
        // the list comes back empty.
        int target = c.target;
        std::vector<int> indexes = c.indexes;
        columns.Move(target, indexes, c.copy);
        EXPECT_EQ(Fields(columns), c.fields);
        EXPECT_EQ(target, c.newTarget);
        EXPECT_EQ(indexes, c.newIndexes);
    }
}

} // namespace
