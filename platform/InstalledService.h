#pragma once

#include "platform/SettingScope.h"

#include <type_traits>
#include <utility>

// A service that a higher library installs for a lower one (the lower one
// declares the interface and cannot link the implementation). Until one is
// installed, and again after nullptr, the stand-in answers: it says plainly
// that the feature is not there rather than pretending to succeed.
//
// Every seam follows one naming rule: the service `CFoo` (or `IFoo`) is
// reached through `Foo()`, which never answers null, and installed with
// `SetFoo(service)` (not owned; nullptr puts the stand-in back), which
// answers what was installed before. Nobody calls `SetFoo` by hand: the
// program installs every service in its composition root
// (`app/ProgramServices.cpp`) and tests install theirs, each through a
// `CServiceScope` that puts back what it found when it ends.
template <class Service, class StandIn>
class CInstalledService
{
public:
    constexpr CInstalledService() = default;

    Service& Get() { return m_installed != nullptr ? *m_installed : StandInService(); }
    // Installs a service (null: the stand-in); answers the one installed
    // before, null while the stand-in answered.
    Service* Install(Service* service) { return std::exchange(m_installed, service); }
    bool IsInstalled() const { return m_installed != nullptr; }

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

// Installs a service for as long as it lives, then puts back what was
// installed before (the stand-in when nothing was): a CSettingScope whose
// value is the installed service. Scopes end last first, so a test's
// answer installed over the program's goes before the program's does:
//
//   CRecordingPrintDialogs answers;
//   CServiceScope printing(SetPrintDialogs, &answers);
template <class Service> class CServiceScope : public CSettingScope<Service*, Service*>
{
public:
    CServiceScope(Service* (*install)(Service*), std::type_identity_t<Service>* service)
        : CSettingScope<Service*, Service*>(install, service)
    {
    }
};
