#pragma once

#include <type_traits>
#include <utility>

// Sets a value for as long as it lives, then puts back the value it found:
// an application-wide setting (the printer and paper Page Setup chose, the
// roll-up defaults new projects copy) or, as a CServiceScope, the service
// installed for a seam. A test that sets one, or whose program sets one,
// leaves nothing set for the next even when it fails half-way. The setter
// answers the value it replaced:
//
//   CSettingScope printer(SetAppPrinterName, QStringLiteral("Office laser"));
//
// A setter takes a small value by value (SetPrinterOrientation(bool)),
// anything else by reference.
template <class Value, class Param = const Value&> class CSettingScope
{
public:
    using Setter = Value (*)(Param);

    CSettingScope(Setter set, std::type_identity_t<Value> value) : m_set(set), m_previous(set(value)) {}
    ~CSettingScope() { m_set(m_previous); }
    CSettingScope(const CSettingScope&) = delete;
    CSettingScope& operator=(const CSettingScope&) = delete;

private:
    Setter m_set;
    Value m_previous; // a service is not owned
};
