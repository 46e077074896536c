#include "document/EntryField.h"

namespace {

CEntryField* g_entryField = nullptr; // not owned

} // namespace

CEntryField* GetEntryField()
{
    return g_entryField;
}

void SetEntryField(CEntryField* field)
{
    g_entryField = field;
}
