#pragma once

#include <QFileDialog>
#include <QString>

// The check of the folder chooser's OK: the folder typed (or, when nothing is
// typed, the folder being browsed). A path with two separators in a row
// after its start is refused with "Invalid Folder"; a trailing separator is
// dropped (the root stays "/"); a folder that does not exist is created when
// the user says so ("Could not create folder:" when that fails), or taken as
// it is when not. False, after the message, when the chooser stays open.
bool CheckSelectedFolder(const QString& typed, const QString& browsing, QString& selected);

// The program's folder chooser: it lists folders (and files when asked), and
// the folder typed or browsed is the answer, made when it is missing.
class CSelectFolderDialog : public QFileDialog
{
public:
    CSelectFolderDialog(bool showFiles, const QString& initialFolder, const QString& filter = {},
                        QWidget* parent = nullptr);

    void SetTitle(const QString& title) { setWindowTitle(title); }
    // After OK: the folder, without a trailing separator.
    const QString& GetSelectedPath() const { return m_selected; }

    void accept() override;

private:
    QString m_selected;
};
