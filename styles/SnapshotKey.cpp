/*
 * Gives out even snapshot keys from one shared atomic counter.
 */
#include "styles/SnapshotKey.h"

#include <atomic>

CSnapshotKey CSnapshotKey::Allocate()
{
    static std::atomic<std::uint64_t> next{2};
    return CSnapshotKey(next.fetch_add(2));
}
