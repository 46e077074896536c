#pragma once

// A service that a higher library installs for a lower one (the lower one
// declares the interface and cannot link the implementation). Until one is
// installed, and again after nullptr, the stand-in answers: it says plainly
// that the feature is not there rather than pretending to succeed.
//
// Every seam follows one naming rule: the service `CFoo` (or `IFoo`) is
// reached through `Foo()`, which never answers null, and installed with
// `SetFoo(service)` (not owned; nullptr puts the stand-in back). The
// program installs its services in one place at start-up and removes them,
// last first, when it ends; tests install theirs the same way.
template <class Service, class StandIn>
class CInstalledService
{
public:
    constexpr CInstalledService() = default;

    Service& Get() { return m_installed != nullptr ? *m_installed : StandInService(); }
    void Install(Service* service) { m_installed = service; }
    bool IsInstalled() const { return m_installed != nullptr; }
    // The installed service, null while the stand-in answers (for a scope
    // that puts back what it found).
    Service* Installed() const { return m_installed; }

private:
    // Made on first use, so that a holder at namespace scope depends on no
    // other file's statics being made first.
    static StandIn& StandInService()
    {
        static StandIn standIn;
        return standIn;
    }

    Service* m_installed = nullptr; // not owned
};
