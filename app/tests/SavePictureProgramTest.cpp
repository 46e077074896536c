// Save As Picture in the program's window: the name typed into the "Save
// Picture" dialog and the type it shows agree with what the file holds.
#include "app/CommandIds.h"
#include "app/tests/WindowUserFixture.h"

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

class SavePictureProgramTest : public WindowUserTest
{
protected:
    void SetUp() override { OpenSampleInWindow(1200, 800); }

    QByteArray Saved(const char* name) const
    {
        QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray kJpegSignature("\xFF\xD8\xFF", 3);
const QByteArray kTiffSignature("II*\0", 4);

// The dialog opens with the keyboard in the file name. Each case types its
// keys there and saves with Enter.
TEST_F(SavePictureProgramTest, TheTypeFollowsTheNameTypedAndTheNameTheTypeChosen)
{
    const struct
    {
        const char* name;
        const char* keys;      // typed into the dialog; '\t' Tab, '\x01' Down, '\x03' Shift+Tab
        const char* typeShown; // when Enter saves
        const char* file;
        QByteArray signature;
    } cases[] = {
        // The type list says JPEG; the name says PNG.
        {"a .png name while the list says JPEG", "chart.png", "Portable Network Graphics (*.png)",
         "chart.png", kPngSignature},
        // The list set to PNG first, then a .jpg name.
        {"a .jpg name while the list says PNG", "\t\x01\x03second.jpg",
         "JPEG File Interchange Format (*.jpg)", "second.jpg", kJpegSignature},
        // A capital extension names its type too.
        {"a .PNG name", "third.PNG", "Portable Network Graphics (*.png)", "third.PNG", kPngSignature},
        // A type chosen after the name: the name takes its extension.
        {"TIFF chosen after a .png name", "fourth.png\t\x01", "Tagged Image File Format (*.tif)",
         "fourth.tif", kTiffSignature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString typeShown;
        ASSERT_TRUE(InModalDialog(Cmd::FileSaveAsPicture, [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Picture"));
            auto* type = dialog.findChild<QComboBox*>();
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(type->currentText(), QStringLiteral("JPEG File Interchange Format (*.jpg)"));
            ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
            for (const char key : QByteArray(c.keys)) {
                if (key == '\x01')
                    Press(Qt::Key_Down);
                else if (key == '\x03')
                    Press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
                else
                    Type(QString(QLatin1Char(key)));
            }
            typeShown = type->currentText();
            Press(Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        }));
        EXPECT_EQ(typeShown, QString::fromLatin1(c.typeShown));
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        EXPECT_TRUE(Saved(c.file).startsWith(c.signature)) << Saved(c.file).left(8).toHex().toStdString();
    }
}

} // namespace
