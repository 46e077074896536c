#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// A function a test puts in place of a modal run or a system prompt (the
// program installs none). Like a service, it is installed through
// `SetFoo(hook)`, which answers what it replaced, and only ever by a
// `CServiceScope`; the hook is not owned. The program reaches it only
// through Call, handing it what the program does without one.
template <class Hook> class CInstalledHook
{
public:
    constexpr CInstalledHook() = default;

    Hook* Install(Hook* hook) { return std::exchange(m_installed, hook); }

    // The installed hook's answer for args, else what the program does
    // (fallback, given the same args), as the hook's result type:
    //
    //   return installedRunner.Call(&QDialog::exec, dialog);
    template <class Fallback, class... Args> auto Call(Fallback&& fallback, Args&&... args) const
    {
        using Result = std::invoke_result_t<const Hook&, Args...>;
        if (const Hook* hook = Get())
            return static_cast<Result>(std::invoke(*hook, std::forward<Args>(args)...));
        return static_cast<Result>(
            std::invoke(std::forward<Fallback>(fallback), std::forward<Args>(args)...));
    }

private:
    // The installed hook; null when none is, or it is empty, so that the
    // caller does what the program does.
    const Hook* Get() const { return m_installed != nullptr && *m_installed ? m_installed : nullptr; }

    Hook* m_installed = nullptr; // not owned
};
