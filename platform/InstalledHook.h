#pragma once

#include <utility>

// A function a test puts in place of a modal run or a system prompt (the
// program installs none). Like a service, it is installed through
// `SetFoo(hook)`, which answers what it replaced, and only ever by a
// `CServiceScope`; the hook is not owned.
template <class Hook> class CInstalledHook
{
public:
    constexpr CInstalledHook() = default;

    // The installed hook; null when none is, or it is empty, so that the
    // caller does what the program does.
    const Hook* Get() const { return m_installed != nullptr && *m_installed ? m_installed : nullptr; }
    Hook* Install(Hook* hook) { return std::exchange(m_installed, hook); }

private:
    Hook* m_installed = nullptr; // not owned
};
