#pragma once

#include <QDialog>

#include <functional>

// The About box: the program's icon, name and version (with the version of
// its build), and its copyright.
class CAboutDlg : public QDialog
{
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// Shows the About box modally (Help > About).
void ShowAboutBox(QWidget* parent);
// How ShowAboutBox runs the dialog: exec() unless a test installed its own.
using AboutDialogRunner = std::function<int(CAboutDlg&)>;
[[nodiscard]] AboutDialogRunner* SetAboutDialogRunner(AboutDialogRunner* runner);
