/*
 * Runs copy, paste and drag and drop of tasks between two live chart views, checking the outline,
 * the box formats and the undo history afterwards. The fixture adds a second document and view
 * beside the inherited ones, and tests read either chart back through its item texts. Drags go
 * through a scripted runner that the view calls when a mouse move starts a drag, so offer, drag
 * over and drop have finished when that move returns. Right drags also need a scripted answer to
 * the drop menu, installed before the move. The drop mark is checked by counting red pixels in a
 * rendered image.
 */
#include "charts/lumtreeview/WbsEditRules.h"
#include "charts/tests/WbsEditTestSupport.h"
#include "charts/tree/VOKClipboardOwner.h"
#include "document/ClipboardFormats.h"
#include "document/ClipboardSource.h"
#include "model/fields/FieldStyles.h"
#include "platform/InstalledService.h"
#include "styles/BorderStyle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// A second chart: its top task and "B1" over "B2".
class WbsClipboardTest : public WbsEditTest
{
protected:
    // The document gets its one default tree view and its tasks before a view is attached, so
    // OnInitialUpdate builds the chart from finished data. The loop's id also serves as the
    // outline level: B1 gets key 201 at level 1, and B2 gets key 202 at level 2, which puts it
    // under B1.
    WbsClipboardTest()
    {
        other.GetViewList().RemoveAll();
        other.GetViewList().AddDefaultTreeView();
        CProjectData& project = other.GetProject();
        project.RemoveAllTasks();
        project.AddTask(0, CTaskKey(0), 0);
        for (const int id : {1, 2}) {
            const int row = project.AddTask(id, CTaskKey(200u + std::uint32_t(id)), id);
            project.GetTask(row)->SetText(FieldId::Name, QStringLiteral("B%1").arg(id));
        }
        otherView = std::make_unique<CProjectVOKView>();
        otherView->resize(800, 600);
        otherView->AttachDocument(&other);
        otherView->OnInitialUpdate();
    }

    // Finds a box by its shown text and returns the first match, so names have to be unique within
    // this chart. The result is 0 when no box has the name, and tests compare with 0 to prove that
    // a task is absent.
    LumTreeHandle OtherItem(const QString& name) const
    {
        for (const LumTreeHandle item : Items(otherView->Chart()))
            if (otherView->Chart().GetItemText(item) == name)
                return item;
        return 0;
    }

    // Declared before otherView so that it is destroyed after it: the view is attached to this
    // object's address.
    CProjectDocument other;
    std::unique_ptr<CProjectVOKView> otherView;
};

// A drag that drops where the test says, into a view it names.
class CDropAt : public CDragRunner
{
public:
    CDropAt(CProjectVOKView& target, QPoint point, Qt::DropAction wish)
        : m_target(target), m_point(point), m_wish(wish)
    {
    }

    // Plays the target's half of a drag in the order a window system would: DragOver first, then
    // Drop if DragOver accepted. A wish the source does not allow ends at once with IgnoreAction.
    // The formats are copied out because data is freed when this returns. The returned action goes
    // back to the source view.
    Qt::DropAction Run(std::unique_ptr<QMimeData> data, Qt::DropActions allowed, QObject*) override
    {
        offered = data->formats();
        if (!(allowed & m_wish))
            return Qt::IgnoreAction;
        // DragOver is given the key that goes with the wish: Control for a copy, none for a move.
        const Qt::KeyboardModifiers keys = m_wish == Qt::CopyAction ? Qt::ControlModifier : Qt::NoModifier;
        overEffect = m_target.DragOver(data.get(), m_point, keys, buttons);
        if (overEffect == Qt::IgnoreAction)
            return Qt::IgnoreAction;
        return m_target.Drop(data.get(), m_point, m_wish);
    }

    QStringList offered;
    Qt::DropAction overEffect = Qt::IgnoreAction;
    // A test of a right drag sets this before the move that starts the drag, since DragOver reads
    // it inside that call.
    Qt::MouseButtons buttons = Qt::LeftButton;

private:
    CProjectVOKView& m_target;
    QPoint m_point;
    Qt::DropAction m_wish;
    // Declared last, so target, point and wish are initialised before the runner is handed out,
    // and it is the first member destroyed.
    CServiceScope<CDragRunner> m_installed{SetDragRunner, this}; // in force while this lives
};

TEST_F(WbsClipboardTest, CopyOffersTextCsvAndTaskData)
{
    view->Chart().SelectItem(Item(3), true);
    view->Chart().SelectItem(Item(4), true); // inside T3's branch: listed once
    Command(ChartCmd::Copy);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Both lists are sorted because the order of the formats is not under test. Comparing whole
    // lists also fails on an extra format.
    QStringList formats = data->formats();
    formats.sort();
    QStringList expected{ClipboardFormatMime(EClipboardFormat::Csv),
                         ClipboardFormatMime(EClipboardFormat::PlainText),
                         ClipboardFormatMime(EClipboardFormat::TaskData)};
    expected.sort();
    EXPECT_EQ(formats, expected);
    const QString text = data->text();
    EXPECT_TRUE(text.contains(QStringLiteral("T3")));
    EXPECT_TRUE(text.contains(QStringLiteral("T4")));
    // T2 is T3's unselected sibling, so finding it would mean the copy had taken more than the
    // selected branch.
    EXPECT_FALSE(text.contains(QStringLiteral("T2")));
    EXPECT_TRUE(
        QString::fromUtf8(MimeFormatData(data, EClipboardFormat::Csv)).contains(QStringLiteral("T4")));
}

TEST_F(WbsClipboardTest, ABranchPastedIntoAnotherChartKeepsItsFieldsAndFormats)
{
    CProjectData& project = document.GetProject();
    // The text and the box format are put on T4, not on the copied T3, so the test proves that
    // subtasks carry their own data along.
    project.GetTask(project.FindTaskIndex(TestKey(4)))->SetText(FieldId::Text1, QStringLiteral("kept"));
    CBorderStyle own;
    ASSERT_TRUE(own.ReadFromItem(Item(4), view->Chart()));
    own.SetValue(CBorderStyle::Width, 60);
    own.SetValue(CBorderStyle::BkColor, 0xCCFFCC);
    ASSERT_TRUE(own.ApplyToItem(Item(4), view->Chart()));
    MakeCurrent(3);
    Command(ChartCmd::Copy);

    // The current box decides where the paste goes: under B1, T3 lands one level deeper and ahead
    // of B2.
    otherView->Chart().SetCurrent(OtherItem(QStringLiteral("B1")));
    ASSERT_TRUE(otherView->OnCmdMsg(ChartCmd::PasteSubtask));
    // One dot stands for each outline level, so "...T4" is still a subtask of "..T3" after the
    // paste.
    EXPECT_EQ(OutlineLines(otherView->Chart()),
              (std::vector<QString>{QString(), QStringLiteral(".B1"), QStringLiteral("..T3"),
                                    QStringLiteral("...T4"), QStringLiteral("..B2")}));
    const CProjectData& pasted = other.GetProject();
    const int t4 = otherView->TaskOfItem(OtherItem(QStringLiteral("T4")));
    EXPECT_EQ(pasted.FormatTaskFieldAt(t4, FieldId::Text1, FieldStyle::Plain), QStringLiteral("kept"));
    CBorderStyle arrived;
    ASSERT_TRUE(arrived.ReadFromItem(OtherItem(QStringLiteral("T4")), otherView->Chart()));
    EXPECT_TRUE(arrived.IsEqual(own));
    // The paste belongs to the history of the receiving document, and one Undo there takes the
    // whole branch out again.
    other.GetHistory().Undo();
    EXPECT_EQ(OtherItem(QStringLiteral("T3")), 0u);
    EXPECT_EQ(OutlineLines(view->Chart()).size(), 8u); // the source is untouched
}

TEST_F(WbsClipboardTest, DraggingABranchUnderAnotherBoxMovesItOnce)
{
    MakeCurrent(6);
    view->ChartWindow()->viewport()->update();
    // T6 onto T2's middle third: as its subtask.
    const QRect target = BoxOf(2);
    // The runner has to be installed before the mouse moves, because the move below starts the
    // drag and runs the drop.
    CDropAt drop(*view, target.center(), Qt::MoveAction);
    const QPoint press = BoxOf(6).center();
    view->OnLeftPress(press, Qt::NoModifier);
    view->OnLeftMove(press + QPoint(10, 10), Qt::LeftButton);
    EXPECT_TRUE(drop.offered.contains(ClipboardFormatMime(EClipboardFormat::TaskReference)));
    EXPECT_EQ(drop.overEffect, Qt::MoveAction);
    const std::vector<QString> moved{QStringLiteral("Plan"),  QStringLiteral(".T1"),  QStringLiteral("..T2"),
                                     QStringLiteral("...T6"), QStringLiteral("..T3"), QStringLiteral("...T4"),
                                     QStringLiteral(".T5"),   QStringLiteral(".T7")};
    EXPECT_EQ(OutlineLines(view->Chart()), moved);
    // One Undo must put T6 back under T5. That holds only if the move was recorded as a single
    // step, not as a paste followed by a separate deletion.
    document.GetHistory().Undo();
    EXPECT_EQ(OutlineLines(view->Chart()).size(), 8u);
    EXPECT_EQ(view->Chart().GetItemText(view->Chart().GetNextItem(LTGN::PARENT, Item(6))),
              QStringLiteral("T5"));
    EXPECT_TRUE(view->DraggedTasks().empty());
}

TEST_F(WbsClipboardTest, MovingOntoAnotherChartPastesThereAndDeletesHere)
{
    LumTreeRect box;
    ASSERT_TRUE(otherView->Chart().GetPartRect(OtherItem(QStringLiteral("B2")), LTPART::BOX, box));
    // The midpoint of B2's box asks for a drop onto the task itself, away from the edges that mean
    // a place beside it.
    const QPoint onB2((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    CDropAt drop(*otherView, onB2, Qt::MoveAction);
    MakeCurrent(7);
    const QPoint press = BoxOf(7).center();
    view->OnLeftPress(press, Qt::NoModifier);
    view->OnLeftMove(press + QPoint(0, 10), Qt::LeftButton);
    EXPECT_NE(OtherItem(QStringLiteral("T7")), 0u);
    EXPECT_EQ(view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(7))), 0u);
    // T7 has no subtasks, so the source loses exactly one of its eight lines.
    EXPECT_EQ(OutlineLines(view->Chart()).size(), 7u);
}

// A move answer tells the source that its tasks have arrived and may be deleted. If a failed drop
// gave that answer, the tasks would be lost from both charts.
TEST_F(WbsClipboardTest, AFailedDropFromAnotherChartNeverAnswersMove)
{
    QMimeData unreadable;
    unreadable.setData(ClipboardFormatMime(EClipboardFormat::TaskData), QByteArray());
    QMimeData refused; // a header without one field the paste knows
    refused.setData(ClipboardFormatMime(EClipboardFormat::TaskData), QByteArray("\x01\x02\tgarbage\n"));
    for (const QMimeData* data :
         {static_cast<const QMimeData*>(&unreadable), static_cast<const QMimeData*>(&refused)}) {
        const int before = document.GetHistory().GetCount();
        const Qt::DropAction effect = view->Drop(data, BoxOf(2).center(), Qt::MoveAction);
        EXPECT_NE(effect, Qt::MoveAction);
        // An ignored drop must leave no undo step behind. The outline check after the loop applies
        // whatever the answer was.
        if (effect == Qt::IgnoreAction) {
            EXPECT_EQ(document.GetHistory().GetCount(), before);
        }
    }
    EXPECT_EQ(OutlineLines(view->Chart()).size(), 8u);
}

} // namespace

namespace {

// Accepts strong red and rejects pale mixtures: (255, 0, 0) counts, while white and a half-blended
// (255, 128, 128) fail on green and blue.
bool IsMarkRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Counts red pixels in the part of the area that lies inside the image. An empty area, or one
// wholly outside, gives 0.
int RedIn(const QImage& image, const QRect& area)
{
    int count = 0;
    // Clamped because QImage::pixel needs valid coordinates and a strip beside a box can start off
    // the image. For a box whose left is 5, the strip runs from x = -9 to 0, and just column 0 is
    // read.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += IsMarkRed(image.pixel(x, y)) ? 1 : 0;
    return count;
}

TEST_F(WbsClipboardTest, TheDropMarkPointsAtThePlaceOfTheDrop)
{
    view->show();
    QMimeData foreign; // tasks from another window
    foreign.setData(ClipboardFormatMime(EClipboardFormat::TaskData), QByteArray("ID\tName\n1\tX\n"));
    LumTreeRect outer;
    ASSERT_TRUE(view->Chart().GetPartRect(Item(2), LTPART::OUTER, outer));
    // The control's right and bottom lie one past the box, while a QRect made from two points
    // includes both, hence the minus 1. Edges 10 and 50 give x from 10 to 49, a width of 40.
    const QRect box(QPoint(outer.left, outer.top), QPoint(outer.right - 1, outer.bottom - 1));
    const int orientation = view->CurrentStyle().Get(CVOKViewStyle::Orientation);
    MakeCurrent(7);
    // Over the first part of the box along its axis: before it.
    const QPoint early = WbsEdit::DropPosition(box, QPoint(box.left() + 1, box.center().y()), true, true,
                                               true, true) == InsertRelation::Before
                             ? QPoint(box.left() + 1, box.center().y())
                             : QPoint(box.center().x(), box.top() + 1);
    EXPECT_EQ(view->DragOver(&foreign, early, Qt::NoModifier, Qt::LeftButton), Qt::MoveAction);
    EXPECT_EQ(view->GetHotItem(), Item(2));
    QImage image(view->size(), QImage::Format_RGB32);
    view->render(&image);
    image.save(QStringLiteral("tessival-drop-mark.png"));
    // A triangle before the box (left or above it), none after it.
    const QRect beforeSide = orientation == LTOR::TOPBOTTOM || orientation == LTOR::BOTTOMTOP
                                 ? QRect(box.left() - 14, box.top(), 10, box.height())
                                 : QRect(box.left(), box.top() - 14, box.width(), 10);
    const QRect afterSide = orientation == LTOR::TOPBOTTOM || orientation == LTOR::BOTTOMTOP
                                ? QRect(box.right() + 7, box.top(), 10, box.height())
                                : QRect(box.left(), box.bottom() + 7, box.width(), 10);
    EXPECT_GT(RedIn(image, beforeSide), 0);
    EXPECT_EQ(RedIn(image, afterSide), 0);
    // Leaving must clear the hot item, or the box would stay marked as a target after the drag has
    // gone.
    view->DragLeave();
    EXPECT_EQ(view->GetHotItem(), 0u);
}

} // namespace

namespace {

// Answers the Drop menu with a command and keeps what it offered.
struct SDropMenuAnswer
{
    // The lambda keeps this, and the scope below keeps the address of menu, so the object has to
    // stay where it was built.
    explicit SDropMenuAnswer(int command)
        : menu([this, command](const std::vector<std::pair<int, bool>>& entries, const QPoint&) {
              offered = entries;
              return command;
          })
    {
    }
    // False means either greyed or not offered at all. It is also false before the menu has been
    // shown, as offered is still empty.
    bool Enabled(int command) const
    {
        for (const auto& [id, enabled] : offered)
            if (id == command)
                return enabled;
        return false;
    }
    std::vector<std::pair<int, bool>> offered;
    CProjectVOKView::DropMenu menu;
    // Declared after menu, so the address it installs belongs to a finished object and is given up
    // before menu is destroyed.
    CServiceScope<CProjectVOKView::DropMenu> answering{CProjectVOKView::SetDropMenu, &menu};
};

TEST_F(WbsClipboardTest, TheDropMenuOfARightDragOffersWhatTheTargetAllows)
{
    // A summary task onto one of its own subtasks: copies only.
    {
        // The inner block ends the life of this answer and of the drop runner before the second
        // half installs its own.
        SDropMenuAnswer menu(ChartCmd::DropCancel);
        MakeCurrent(3);
        CDropAt drop(*view, BoxOf(4).center(), Qt::MoveAction);
        drop.buttons = Qt::RightButton;
        view->OnRightPress(BoxOf(3).center());
        // A right drag goes through the same move handler as a left one, and the button argument
        // tells them apart.
        view->OnLeftMove(BoxOf(3).center() + QPoint(6, 6), Qt::RightButton);
        // The first three commands from DropFirst are the moves, and the next two are the copies.
        // Moving T3 below its own subtask T4 would cut the branch off from the outline.
        for (int move = ChartCmd::DropFirst; move < ChartCmd::DropFirst + 3; ++move)
            EXPECT_FALSE(menu.Enabled(move)) << move;
        EXPECT_TRUE(menu.Enabled(ChartCmd::DropFirst + 3));
        EXPECT_TRUE(menu.Enabled(ChartCmd::DropFirst + 4));
        EXPECT_EQ(OutlineLines(view->Chart()).size(), 8u); // cancelled: nothing moved
    }
    // One box's format onto another, undoable.
    CBorderStyle own;
    ASSERT_TRUE(own.ReadFromItem(Item(6), view->Chart()));
    own.SetValue(CBorderStyle::Width, 60);
    ASSERT_TRUE(own.ApplyToItem(Item(6), view->Chart()));
    CBorderStyle before;
    // Taken before the drop, so that the Undo at the end can be compared with T2's real earlier
    // format.
    ASSERT_TRUE(before.ReadFromItem(Item(2), view->Chart()));
    {
        SDropMenuAnswer menu(ChartCmd::DropCopyFormat);
        MakeCurrent(6);
        CDropAt drop(*view, BoxOf(2).center(), Qt::MoveAction);
        drop.buttons = Qt::RightButton;
        view->OnRightPress(BoxOf(6).center());
        view->OnLeftMove(BoxOf(6).center() + QPoint(6, 6), Qt::RightButton);
        EXPECT_TRUE(menu.Enabled(ChartCmd::DropCopyFormat));
    }
    CBorderStyle copied;
    ASSERT_TRUE(copied.ReadFromItem(Item(2), view->Chart()));
    EXPECT_TRUE(copied.IsEqual(own));
    EXPECT_EQ(OutlineLines(view->Chart()).size(), 8u);
    document.GetHistory().Undo();
    ASSERT_TRUE(copied.ReadFromItem(Item(2), view->Chart()));
    EXPECT_TRUE(copied.IsEqual(before));
}

} // namespace
