/*
 * Asks for a folder with Qt's file dialog but decides itself which answers are good. On OK,
 * accept() reads the typed text and passes it with the browsed folder to CheckSelectedFolder,
 * which makes it absolute, checks it and may create the folder. Only a true result stores the path
 * and closes the dialog.
 */
#include "dialogs/files/FolderDialog.h"

#include "platform/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

bool CheckSelectedFolder(const QString& typed, const QString& browsing, QString& selected)
{
    QString path = typed.trimmed().isEmpty() ? browsing : typed.trimmed();
    // "plans" typed while browsing "/data" becomes "/data/plans".
    if (QDir::isRelativePath(path))
        path = QDir(browsing).filePath(path);
    // A network path may start with two separators; nowhere else.
    if (path.indexOf(QStringLiteral("//"), 1) >= 0) {
        AfxMessageBox(QStringLiteral("Invalid Folder"), MB::OK | MB::ICONWARNING);
        return false;
    }
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (!QFileInfo(path).isDir()) {
        const int answer =
            AfxMessageBox(path + QStringLiteral("\n\nThis path does not exist. Do you want to create it?"),
                          MB::YESNO | MB::ICONQUESTION);
        // After No the missing path is accepted as it is. After Yes the folder is looked for
        // again, not just taken from mkpath's result.
        if (answer == ID::YES && (!QDir().mkpath(path) || !QFileInfo(path).isDir())) {
            AfxMessageBox(QStringLiteral("Could not create folder:\n") + path, MB::OK | MB::ICONWARNING);
            return false;
        }
    }
    selected = path;
    return true;
}

CSelectFolderDialog::CSelectFolderDialog(bool showFiles, const QString& initialFolder, const QString& filter,
                                         QWidget* parent)
    : QFileDialog(parent, QStringLiteral("Select folder"), initialFolder)
{
    // Qt's own dialog: the typed folder must reach accept() below.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly, !showFiles);
    if (showFiles && !filter.isEmpty())
        setNameFilter(filter);
    setLabelText(QFileDialog::FileName, QStringLiteral("Current &Folder:"));
    setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
}

void CSelectFolderDialog::accept()
{
    // This is the name Qt gives the line edit of its own dialog. Without it the typed text counts
    // as empty, and the browsed folder is the answer.
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    QString selected;
    if (!CheckSelectedFolder(typed, directory().absolutePath(), selected))
        return; // stays open after the message
    m_selected = selected;
    // Goes past QFileDialog::accept(), whose own check of the name would refuse a folder that was
    // left uncreated.
    QDialog::accept();
}
