#include "chartobjects/TreeItem.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Chart archives from files: whatever the bytes, a tree comes back whole or
// not at all, with a message; a tree that comes back stores and reads again
// to the same bytes and frees without leaks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CTreeItem::LoadResult loaded = CTreeItem::Load(bytes);
    if (!loaded.root) {
        if (loaded.message.empty())
            std::abort();
        return 0;
    }
    const QByteArray again = loaded.root->Store();
    CTreeItem::LoadResult reloaded = CTreeItem::Load(again);
    if (!reloaded.root || reloaded.root->Store() != again)
        std::abort();
    if (reloaded.root->GetNDescendants() != loaded.root->GetNDescendants())
        std::abort();
    return 0;
}
