#pragma once

// A service that a higher library installs for a lower one (the lower one
// declares the interface and cannot link the implementation). Until one is
// installed, and again after nullptr, the stand-in answers: it says plainly
// that the feature is not there rather than pretending to succeed.
template <class Service, class StandIn>
class CInstalledService
{
public:
    Service& Get() { return m_installed != nullptr ? *m_installed : m_standIn; }
    // Not owned; nullptr puts the stand-in back.
    void Install(Service* service) { m_installed = service; }

private:
    StandIn m_standIn;
    Service* m_installed = nullptr;
};
