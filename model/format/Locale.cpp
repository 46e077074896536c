/*
 * Holds the program's measurement system and hands out the application-wide object that carries
 * it. Loading sets the U.S. defaults first, then lets the chosen locale's setting replace them.
 */
#include "model/format/Locale.h"

#include "platform/InstalledService.h"

namespace {

// The user's locale, read when first asked for.
class CUserLocale : public CLocale
{
public:
    CUserLocale() : CLocale(true) {}
};

CInstalledService<CLocale, CUserLocale> g_applicationLocale;

} // namespace

CLocale::CLocale(bool fromLocale)
{
    if (fromLocale)
        LoadFromLocale(0, true);
    else
        CLocale::SetDefaults();
}

CLocale::~CLocale() = default;

void CLocale::SetDefaults()
{
    m_measurementSystem = UnitSystem::UnitedStates;
}

void CLocale::LoadFromLocale(LCID locale, bool useUserDefault)
{
    // The call is virtual, so a derived class's defaults apply, except during CLocale's
    // constructor, where the base version runs.
    SetDefaults();
    if (locale == 0 && !useUserDefault)
        return;
    const LCID lcid = locale == 0 ? LocaleInfo().UserDefaultLocale() : locale;
    // The locale's "0" is metric; anything else counts as U.S.
    m_measurementSystem = GetLocaleInt(lcid, LocaleItem::MeasurementSystem, 1) == 0
                              ? UnitSystem::Metric
                              : UnitSystem::UnitedStates;
}

CLocale& ApplicationLocale()
{
    return g_applicationLocale.Get();
}

CLocale* SetApplicationLocale(CLocale* locale)
{
    return g_applicationLocale.Install(locale);
}

QString GetLocaleStringBuf(LCID locale, LocaleItem item, const QString& defaultValue, int size, int& length)
{
    // A size of 10 leaves at most 9 characters, the last place being kept for the terminator; size
    // 1 gives an empty text.
    const QString text = size < 1 ? QString() : GetLocaleString(locale, item, defaultValue).left(size - 1);
    length = static_cast<int>(text.size());
    return text;
}
