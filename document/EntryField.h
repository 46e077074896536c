#pragma once

// The main frame's entry field, as the undo history sees it: while the user
// types into it, Undo belongs to the field ("Undo Typing"), not to the
// document. The program installs its main frame's field; without one there
// is no field and the history alone answers.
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

protected:
    CEntryField() = default;
    CEntryField(const CEntryField&) = default;
    CEntryField& operator=(const CEntryField&) = default;
};

// The installed field; never null: without one, a field nobody types into.
CEntryField& EntryField();
// Installs a field (not owned; it must outlive its use), or none with nullptr.
void SetEntryField(CEntryField* field);
