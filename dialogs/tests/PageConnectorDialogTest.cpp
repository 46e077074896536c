/*
 * Checks the two buttons of the page connector dialog that open a further dialog, one for the
 * border and one for the line. A command dialog runner installed by the test receives that dialog,
 * changes its controls and closes it as the variable answer says. Since answer is captured by
 * reference, one runner first cancels and then confirms. Cancelling must leave the connector's
 * members alone, confirming must store the new values, and for the border the preview must follow.
 */
#include "dialogs/boxlayout/PageConnectorDialog.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/LinePicker.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/format/BorderDialogs.h"
#include "dialogs/format/LineDialogs.h"
#include "dialogs/format/StyleTableDialogs.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class PageConnectorTest : public testing::Test
{
protected:
    // US English settles how lengths are written, such as the 1" and 0.5" in the line test,
    // whatever the machine's own locale. The scope is built from m_locale, which is therefore
    // declared first.
    PageConnectorTest() : m_scope(m_locale) {}

    // The fill of the box the preview shows.
    static LtColor PreviewFill(CPageConnectorDlg& dialog)
    {
        LumTreeBoxFormat format;
        format.mask = LTBF::ALL;
        // If the item cannot be read, the expectation fails and the fill returned is merely the
        // one a new format starts with.
        EXPECT_TRUE(dialog.Preview().GetItemFormat(dialog.Preview().m_item, format));
        return format.fill;
    }

    CFixedLocaleInfo m_locale = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo m_scope;
};

TEST_F(PageConnectorTest, BorderButtonEditsTheBorderAndShowsItOnThePreview)
{
    const ColorRef red = MakeRgb(255, 0, 0), green = MakeRgb(0, 255, 0);
    CPageConnectorDlg dialog;
    dialog.m_border.SetValue(CBorderStyle::BkColor, static_cast<int>(green));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Page Connector"));
    EXPECT_EQ(PreviewFill(dialog), green);

    int answer = QDialog::Rejected;
    ColorRef offered = 0;
    CommandDialogRunner runner = [&](CDataDialog& shown) {
        auto* border = dynamic_cast<CBorderDialog*>(&shown);
        // An ASSERT cannot be used in a lambda that returns a value, so a failed cast is reported
        // and answered as a cancel.
        EXPECT_NE(border, nullptr);
        if (!border)
            return static_cast<int>(QDialog::Rejected);
        border->show();
        EXPECT_FALSE(border->ResetButton()->isVisible()); // no default border here
        offered = border->Values().Fill()->GetColour();
        // Red is picked in both rounds, before the answer is looked at, so the cancelled round has
        // a real change to throw away.
        border->Values().Fill()->OnPopupEnd(PickerEnd::Select, red, 0);
        if (answer == QDialog::Accepted)
            border->accept();
        else
            border->reject();
        return answer;
    };
    CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
    dialog.BorderButton()->click();
    EXPECT_EQ(offered, green);
    EXPECT_EQ(dialog.m_border.Value(CBorderStyle::BkColor), static_cast<int>(green)); // cancelled: kept
    EXPECT_EQ(PreviewFill(dialog), green);

    answer = QDialog::Accepted;
    dialog.BorderButton()->click();
    EXPECT_EQ(dialog.m_border.Value(CBorderStyle::BkColor), static_cast<int>(red));
    EXPECT_EQ(PreviewFill(dialog), red);
    dialog.reject();
}

TEST_F(PageConnectorTest, LineButtonEditsTheLineAndItsLength)
{
    CPageConnectorDlg dialog;
    dialog.m_line.SetValue(CLineStyle::Style, LTLS::DASH);
    dialog.m_line.SetValue(CLineStyle::Width, 0);
    // The length counts 1440 to the inch: 1440 shows as 1", and the 0.5" typed later comes back as
    // 720.
    dialog.m_lineLength = 1440;
    dialog.show();

    int answer = QDialog::Accepted;
    CommandDialogRunner runner = [&](CDataDialog& shown) {
        auto* lines = dynamic_cast<CLinesDialog*>(&shown);
        EXPECT_NE(lines, nullptr);
        if (!lines)
            return static_cast<int>(QDialog::Rejected);
        lines->show();
        EXPECT_NE(lines->LengthEdit(), nullptr);
        if (!lines->LengthEdit())
            return static_cast<int>(QDialog::Rejected);
        EXPECT_EQ(lines->LengthEdit()->Text(), QStringLiteral("1\""));
        EXPECT_EQ(lines->LinePicker()->m_style, LTLS::DASH);
        lines->LengthEdit()->SetText(QStringLiteral("0.5\""));
        lines->LinePicker()->OnPopupEnd(PickerEnd::Select, LTLS::SOLID, 40);
        if (answer == QDialog::Accepted)
            lines->accept();
        else
            lines->reject();
        return answer;
    };
    CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
    // Cancelling has to come first. The runner expects 1" and a dashed line each time it is
    // called, which holds in the second round only because the first changed nothing.
    answer = QDialog::Rejected;
    dialog.LineButton()->click();
    EXPECT_EQ(dialog.m_line.Value(CLineStyle::Style), LTLS::DASH);
    EXPECT_EQ(dialog.m_lineLength, 1440);

    answer = QDialog::Accepted;
    dialog.LineButton()->click();
    EXPECT_EQ(dialog.m_line.Value(CLineStyle::Style), LTLS::SOLID);
    EXPECT_EQ(dialog.m_line.Value(CLineStyle::Width), 40);
    EXPECT_EQ(dialog.m_lineLength, 720);
    dialog.reject();
}

} // namespace
