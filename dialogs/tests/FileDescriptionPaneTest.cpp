/*
 * Adds a description pane and a link check box to a Qt file dialog and watches both follow the
 * current file. The dialog's own signals are emitted by hand in place of clicks. The describe
 * callback decides everything: text fills the pane and enables the box, an empty string clears the
 * one and disables the other.
 */
#include "dialogs/files/FileDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileDescriptionPane, DescribesFilesAndLetsALinkedChartBeLinkedElsewhere)
{
    QTemporaryDir folder;
    const QString view = folder.filePath(QStringLiteral("gantt.vov"));
    // The file only has to exist: describe goes by the .vov ending and reads no content.
    QFile(view).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir(QStringLiteral("charts"));

    // Ticking the box writes 1 here through the pointer in request, so it is declared before the
    // dialog and outlives it.
    int link = 0;
    CFileDialogs::SRequest request;
    request.describe = [](const QString& path) {
        return path.endsWith(QStringLiteral(".vov")) ? QStringLiteral("View Name: Gantt\nBars by week")
                                                     : QString();
    };
    request.linkAnotherSource = &link;
    QFileDialog dialog(nullptr, QStringLiteral("Open"), folder.path());
    AddFileDescriptionPane(dialog, request);

    auto* pane = dialog.findChild<QLabel*>(QStringLiteral("FileDescription"));
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("LinkAnotherSource"));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(pane->textInteractionFlags() & Qt::TextEditable);
    EXPECT_EQ(box->text(), QStringLiteral("&Link to another datasource"));
    // The buddy makes the label's Alt+D shortcut move the focus to the scroll area around the
    // text.
    bool labelled = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labelled = labelled ||
                   (label->text() == QStringLiteral("&Description:") &&
                    label->buddy() == dialog.findChild<QScrollArea*>(QStringLiteral("FileDescriptionArea")));
    EXPECT_TRUE(labelled);
    EXPECT_FALSE(box->isEnabled());

    Q_EMIT dialog.currentChanged(view);
    EXPECT_EQ(pane->text(), QStringLiteral("View Name: Gantt\nBars by week"));
    EXPECT_TRUE(box->isEnabled());
    box->setChecked(true);
    EXPECT_EQ(link, 1); // stored at once

    Q_EMIT dialog.currentChanged(folder.filePath(QStringLiteral("charts")));
    EXPECT_TRUE(pane->text().isEmpty());
    EXPECT_FALSE(box->isEnabled());

    // The view is made current again first, so that pane and box have something to lose when the
    // folder is entered.
    Q_EMIT dialog.currentChanged(view);
    Q_EMIT dialog.directoryEntered(folder.filePath(QStringLiteral("charts")));
    EXPECT_TRUE(pane->text().isEmpty());
    EXPECT_FALSE(box->isEnabled());

    // A file the reader does not recognise: empty, and no link choice.
    Q_EMIT dialog.currentChanged(folder.filePath(QStringLiteral("notes.txt")));
    EXPECT_TRUE(pane->text().isEmpty());
    EXPECT_FALSE(box->isEnabled());
}

} // namespace
