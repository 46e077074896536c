#include "document/EntryField.h"

#include "platform/InstalledService.h"

namespace {

// No entry field: nothing is ever typed, Undo belongs to the history.
class CNoEntryField : public CEntryField
{
public:
    bool IsBeingTypedInto() const override { return false; }
    bool CanUndo() const override { return false; }
    void Undo() override {}
};

CInstalledService<CEntryField, CNoEntryField> g_entryField;

} // namespace

void CEntryField::ShowValue(const QString&, bool, const QString&) {}

CEntryField& EntryField()
{
    return g_entryField.Get();
}

CEntryField* SetEntryField(CEntryField* field)
{
    return g_entryField.Install(field);
}
