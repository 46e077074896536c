#pragma once

#include "platform/VirtualKeys.h"

#include <QString>

// The main frame's entry field, as the undo history and the views see it:
// while the user types into it, Undo belongs to the field ("Undo Typing"),
// not to the document. The program installs its main frame's field; without
// one there is no field and the history alone answers.
//
// The views show the current box's or cell's value in it and read the typed
// text back when the user presses Enter (the field's OK command): a chart
// view shows "Design" for the Name field of the current box, the user types
// "Design phase", and the view's OK handler stores that text in the task.
class CEntryField
{
public:
    virtual ~CEntryField() = default;
    // The field has the keyboard focus and is not read-only.
    virtual bool IsBeingTypedInto() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    // Commits a pending edit before a command: false when the edit was
    // refused and the command must do nothing. Nothing to commit: true.
    virtual bool CommitIfEditing() { return true; }

    // Shows a value while nobody types into the field: the text, whether it
    // may be edited and the field's tooltip (the field's caption).
    virtual void ShowValue(const QString& text, bool writable, const QString& toolTip);
    // The text in the field.
    virtual QString Text() const { return {}; }
    virtual void SetText(const QString&) {}
    // The key that ended an edit (VK_RETURN, VK_TAB, VK_UP or VK_DOWN), for
    // the view to move on as that key would.
    virtual int LastKey() const { return VK_RETURN; }
    // Starts an entry from a key typed in a view (a character replaces the
    // text, 0 keeps it).
    virtual void BeginEntry(char32_t) {}
    // Selects the whole text and gives the field the focus again (after a
    // value was refused).
    virtual void SelectAllText() {}
    // The step of the last click on the field's arrows (-1 up, +1 down).
    virtual int SpinStep() const { return 0; }
    // The clipboard commands, when the field has the focus.
    virtual bool HasSelectedText() const { return false; }
    virtual void Cut() {}
    virtual void Copy() {}
    virtual void Paste() {}
    // Deletes the selected text (Edit Delete while a value is typed).
    virtual void Clear() {}

protected:
    CEntryField() = default;
    CEntryField(const CEntryField&) = default;
    CEntryField& operator=(const CEntryField&) = default;
};

// The installed field; never null: without one, a field nobody types into.
CEntryField& EntryField();
// Installs a field (not owned; it must outlive its use), or none with nullptr.
[[nodiscard]] CEntryField* SetEntryField(CEntryField* field);
