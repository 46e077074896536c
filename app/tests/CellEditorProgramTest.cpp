// A cell of the task sheet edited in the program's window: Alt with a
// letter opens no menu while the cell is being edited.
#include "app/CommandIds.h"
#include "app/tests/WindowUserFixture.h"
#include "charts/sheet/MyGridCtrl.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "styles/TaskSheetViewStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

namespace {

class CellEditorProgramTest : public WindowUserTest
{
protected:
    void SetUp() override
    {
        OpenSampleInWindow(1200, 800);
        sheet = ShowSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->Grid()->setFocus();
    }

    // The text of the editor that has the keyboard; null when none has it.
    static std::optional<QString> EditorText()
    {
        QWidget* focus = QApplication::focusWidget();
        if (auto* line = qobject_cast<QLineEdit*>(focus))
            return line->text();
        if (auto* text = qobject_cast<QPlainTextEdit*>(focus))
            return text->toPlainText();
        if (focus != nullptr && qobject_cast<QPlainTextEdit*>(focus->parentWidget()))
            return qobject_cast<QPlainTextEdit*>(focus->parentWidget())->toPlainText();
        return std::nullopt;
    }

    CProjectTaskSheetView* sheet = nullptr;
};

// Alt+F (the File menu's letter) and Alt+T (a letter of no menu) typed
// while a name is being typed: no menu opens, nothing is typed, and the
// edit goes on to be ended with Enter.
TEST_F(CellEditorProgramTest, AltWithALetterOpensNoMenuWhileACellIsEdited)
{
    CMyGridCtrl& grid = *sheet->Grid();
    const struct
    {
        int row, field;
        const char* typed;
    } cases[] = {{2, FieldId::Name, "Choose"}, {3, FieldId::Duration, "3d"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        grid.SetFocusCell(c.row, sheet->CurrentStyle().FindColumnOfField(c.field));
        Type(QString::fromLatin1(c.typed));
        ASSERT_TRUE(grid.IsEditingFocusCell());
        for (const Qt::Key letter : {Qt::Key_F, Qt::Key_T}) {
            Press(letter, QString(QChar(letter).toLower()), Qt::AltModifier);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
            EXPECT_TRUE(grid.IsEditingFocusCell());
            EXPECT_EQ(EditorText(), QString::fromLatin1(c.typed));
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
        Press(Qt::Key_Return);
        EXPECT_EQ(chart->GetProject().FormatTaskFieldAt(c.row, c.field, 0), QString::fromLatin1(c.typed));
    }
}

} // namespace
