/*
 * Checks a typed folder path against the folder being browsed, first through CheckSelectedFolder
 * and then through the chooser dialog. A path is tidied, refused with a message, or, when it does
 * not exist, offered for creation. CRecordingUiServices answers the questions from a prepared list
 * and keeps the messages.
 */
#include "dialogs/files/FolderDialog.h"

#include "platform/UiServices.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FolderChoice, ChecksTheTypedFolder)
{
    QTemporaryDir root;
    const QString base = root.path();
    QDir(base).mkpath(QStringLiteral("data"));
    // Relative text is joined to the browsed folder: new/deeper becomes base/data/new/deeper, and
    // YES creates both levels. NO still accepts the missing path, but makes nothing. One trailing
    // separator is dropped except from the root, while a doubled one inside the path is refused
    // and leaves selected empty.
    const struct
    {
        const char* name;
        QString typed;
        std::vector<int> answers;
        bool accepted;
        QString selected;
        const char* message; // start of the first message; "" for none
        bool created;
    } cases[] = {
        {"EmptyTakesTheBrowsedFolder", QString(), {}, true, base + "/data", "", false},
        {"TrailingSeparatorDropped", base + "/data/", {}, true, base + "/data", "", false},
        {"RootKeepsItsSeparator", QStringLiteral("/"), {}, true, QStringLiteral("/"), "", false},
        {"NetworkStartAccepted", QStringLiteral("//"), {}, true, QStringLiteral("/"), "", false},
        {"DoubleSeparatorInside", base + "/data//x", {}, false, QString(), "Invalid Folder", false},
        {"RelativeToTheBrowsedFolder",
         QStringLiteral("new/deeper"),
         {ID::YES},
         true,
         base + "/data/new/deeper",
         "",
         true},
        {"NoKeepsAMissingPath", base + "/missing", {ID::NO}, true, base + "/missing", "", false},
    };
    for (const auto& c : cases) {
        CRecordingUiServices ui;
        ui.answers = c.answers;
        QString selected;
        EXPECT_EQ(CheckSelectedFolder(c.typed, base + "/data", selected), c.accepted) << c.name;
        EXPECT_EQ(selected, c.selected) << c.name;
        // Answers are listed just for the rows that expect a question, so a non-empty list also
        // says that one message must appear.
        const bool asked = !c.answers.empty();
        ASSERT_EQ(ui.messages.size(), (asked || *c.message) ? 1u : 0u) << c.name;
        if (asked) {
            EXPECT_TRUE(ui.messages[0].text.endsWith(
                QStringLiteral("\n\nThis path does not exist. Do you want to create it?")))
                << c.name;
        }
        if (*c.message) {
            EXPECT_EQ(ui.messages[0].text, QString::fromLatin1(c.message)) << c.name;
        }
        // Where created is set, the folder must now exist. For the other rows this holds either
        // way, as some of those folders were there before.
        EXPECT_EQ(QDir(c.selected).exists() && c.created, c.created) << c.name;
    }
}

TEST(FolderChoice, AFolderThatCannotBeMadeKeepsTheChooserOpen)
{
    QTemporaryDir root;
    // A plain file cannot hold a subfolder, so creation fails even after YES, and a second message
    // follows the question.
    const QString file = root.filePath(QStringLiteral("plain-file"));
    QFile(file).open(QIODevice::WriteOnly);
    CRecordingUiServices ui;
    ui.answers = {ID::YES};
    QString selected;
    EXPECT_FALSE(CheckSelectedFolder(file + QStringLiteral("/sub"), root.path(), selected));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text,
              QStringLiteral("Could not create folder:\n") + file + QStringLiteral("/sub"));
}

TEST(FolderChoice, TheChooserAnswersTheTypedFolder)
{
    QTemporaryDir root;
    CRecordingUiServices ui;
    CSelectFolderDialog dialog(false, root.path());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select folder"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("Select"));
    // This is the object name Qt gives the name field of its own, non-native file dialog.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(root.path() + QStringLiteral("/a//b"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0); // refused: still open
    edit->setText(root.path() + QStringLiteral("/"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // The trailing separator typed above is gone, as in the direct calls.
    EXPECT_EQ(dialog.GetSelectedPath(), root.path());
}

} // namespace
