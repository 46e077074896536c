// The mark of a drag of boxes: where the drag came from, and whether a drop
// into its own document took it.
#include "document/TaskDragMark.h"
#include "document/tests/DocumentTestSupport.h"

namespace {

class TaskDragMarkTest : public DocumentTest
{
};

TEST_F(TaskDragMarkTest, DropIntoTheSameDocumentTakesTheMarkAndAnInnerDragGivesTheOuterBack)
{
    CProjectDocument document;
    CProjectDocument other;
    const int view = 0;
    const int otherView = 0;
    EXPECT_EQ(CTaskDragMark::Document(), nullptr);
    {
        const CTaskDragMark mark(document, &view, {2, 5});
        EXPECT_TRUE(CTaskDragMark::IsFromView(&view));
        EXPECT_FALSE(CTaskDragMark::IsFromView(&otherView));
        EXPECT_TRUE(CTaskDragMark::IsFrom(&document));
        EXPECT_FALSE(CTaskDragMark::IsFrom(&other));
        EXPECT_EQ(CTaskDragMark::Tasks(), (std::vector<int>{2, 5}));
        {
            // A drag started while one runs (another window's) stands alone.
            const CTaskDragMark inner(other, &otherView, {1});
            EXPECT_TRUE(CTaskDragMark::IsFrom(&other));
            EXPECT_FALSE(CTaskDragMark::IsFrom(&document));
        }
        EXPECT_TRUE(CTaskDragMark::IsFrom(&document));
        EXPECT_TRUE(mark.IsKept());
        CTaskDragMark::Take();
        // Taken: the start deletes nothing, and no later drop sees the drag as its own.
        EXPECT_FALSE(mark.IsKept());
        EXPECT_FALSE(CTaskDragMark::IsFrom(&document));
        EXPECT_FALSE(CTaskDragMark::IsFromView(&view));
        EXPECT_EQ(CTaskDragMark::Document(), nullptr);
    }
    EXPECT_EQ(CTaskDragMark::Document(), nullptr);
    EXPECT_TRUE(CTaskDragMark::Tasks().empty());
}

} // namespace
