#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// Message boxes with the framework's styles (MB:: buttons, icon and default
// button) and answers (ID:: values), shown as QMessageBox.

// What a box of a style shows: its buttons in order, the default and
// escape buttons, and its icon.
struct MessageBoxLayout {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton; // NoButton: Escape does nothing
    QMessageBox::Icon icon;
};
MessageBoxLayout MessageBoxLayoutOf(unsigned type);
// The ID:: answer of a button.
int MessageBoxAnswerOf(QMessageBox::StandardButton button);

// Shows a box owned by owner. With onHelp set the box has a Help button:
// pressing it calls onHelp and leaves the box open for the answer.
int ShowMessageBox(QWidget* owner, const QString& caption, const QString& text, unsigned type,
                   const std::function<void()>& onHelp);

// The window a box should belong to: the active modal dialog, else the
// active window, else nullptr.
QWidget* SafeOwnerWindow();
