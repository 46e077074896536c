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
// Installs another reader (a test's), or the system's with an empty one.
void SetKeyLockReader(std::function<SKeyLocks()> reader);
