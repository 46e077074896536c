#pragma once

#include <functional>

// The lock keys' states, as the keyboard's lights show them.
struct SKeyLocks
{
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The states now; all off where the system does not tell them.
SKeyLocks ReadKeyLocks();
// Another reader (a test's) in place of the system's; nullptr: the system's.
using KeyLockReader = std::function<SKeyLocks()>;
[[nodiscard]] KeyLockReader* SetKeyLockReader(KeyLockReader* reader);
