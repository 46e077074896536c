#pragma once

#include "document/EntryField.h"
#include "platform/VirtualKeys.h"

#include <QLineEdit>
#include <QString>
#include <QToolBar>
#include <QWidget>

#include <functional>

class CMDIFrameWnd;
class QAction;
class QToolButton;

// The entry field: a one-line edit in which the user types the value of
// the selected box or cell. Enter, Tab (also with Shift or Ctrl), Up and
// Down commit the text (the view reads which key it was, to move on as
// that key would); Escape cancels.
class CEntryEdit : public QLineEdit
{
public:
    explicit CEntryEdit(QWidget* parent = nullptr);

    int m_lastKey = VK_RETURN;               // VK_RETURN, VK_TAB, VK_UP or VK_DOWN
    std::function<void(int id)> sendCommand; // runs a command now
    std::function<void(int id)> postCommand; // runs a command after this event

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HandleKey(int key);
};

// The up-down arrows beside the entry field. A click asks to step the
// value by -1 (up) or +1 (down), as a spin control without a range does;
// the views negate the step. The arrows keep no value of their own.
class CSpinButton : public QWidget
{
public:
    explicit CSpinButton(QWidget* parent = nullptr);
    std::function<void(int delta)> onDelta;
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

private:
    QToolButton* m_up;   // owned through the Qt parent chain
    QToolButton* m_down; // owned through the Qt parent chain
};

// The "Edit" toolbar: the entry field with its spin arrows. Views fill the
// field and handle its commands (Cmd::EntryOk, EntryCancel,
// EntryCancelReadOnly, EntrySpin); every command that changes a document
// calls CommitIfEditing first.
//
// It is also the entry field the documents' undo histories ask about: while
// it is typed into, Undo takes back the typing.
class CEntryBar : public QToolBar, public CEntryField
{
public:
    // The toolbar's width for the field.
    static constexpr int kFieldWidth = 300;

    CEntryBar(const QString& title, CMDIFrameWnd* frame);

    CEntryEdit* Edit() const { return m_edit; }
    CSpinButton* Spin() const { return m_spin; }
    // Puts the field and its (hidden) arrows at the bar's end.
    void AddEntryField();
    // Views show the arrows while the field holds a value that steps.
    void ShowSpin(bool show);
    bool IsSpinShown() const;

    // True when the caller may go on: the field is not being edited, or its
    // text was committed. False when the view refused the text: the field
    // keeps the focus and the caller's command must do nothing.
    bool CommitIfEditing() override;
    // Editing: the field has the focus and may be written.
    bool IsEditing() const;
    // Starts an entry from a key typed in a view: a printable character
    // replaces the text, backspace (8) empties it, 0 keeps it; other
    // characters and a read-only field start nothing. The caret goes to the
    // end of the text, however long.
    void BeginEntry(char32_t character) override;

    // CEntryField
    bool IsBeingTypedInto() const override { return IsEditing(); }
    bool CanUndo() const override;
    void Undo() override;
    void ShowValue(const QString& text, bool writable, const QString& toolTip) override;
    QString Text() const override;
    void SetText(const QString& text) override;
    int LastKey() const override { return m_edit->m_lastKey; }
    void SelectAllText() override;
    int SpinStep() const override { return m_spinDelta; }
    bool HasSelectedText() const override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void Clear() override;

    // The entry field's tooltip, set by the views.
    QString m_toolTipText;
    // The step of the last spin click.
    int m_spinDelta = 0;

private:
    CMDIFrameWnd* m_frame; // not owned: the main frame that holds the bar
    CEntryEdit* m_edit;    // owned through the Qt parent chain
    CSpinButton* m_spin;   // owned through the Qt parent chain
    QAction* m_spinAction = nullptr; // not owned: the bar's place of the arrows
};

// CommitIfEditing of the main frame's entry bar; true while there is none.
bool CommitEntryIfEditing();
