#pragma once

#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

// The form of the dialogs that manage a list of named things (the views,
// the page layouts): the labelled list on the left, the selected item's
// description below it, a column of buttons on the right ("&New",
// "&Copy", ...) and the dialog's own buttons at the foot.
class CNamedListForm
{
public:
    // Lays the form out in the dialog; listLabel names the list ("Select &View:").
    CNamedListForm(QDialog& dialog, const QString& listLabel);

    QListWidget* List() const { return m_list; }
    QLineEdit* Description() const { return m_description; }
    // The next button of the right-hand column, which runs the action.
    QPushButton* AddButton(const QString& text, std::function<void()> action);
    // The dialog's buttons, below everything.
    void AddFoot(QDialogButtonBox* buttons);

private:
    QDialog& m_dialog;        // not owned
    QGridLayout* m_grid;      // the dialog's
    QListWidget* m_list;      // child of the dialog
    QLineEdit* m_description; // child of the dialog
    int m_nextButtonRow = 1;
};
