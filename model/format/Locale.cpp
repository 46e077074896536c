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
    m_measurementSystem = kUnitedStates;
}

void CLocale::LoadFromLocale(LCID locale, bool useUserDefault)
{
    SetDefaults();
    if (locale == 0 && !useUserDefault)
        return;
    const LCID lcid = locale == 0 ? LocaleInfo().UserDefaultLocale() : locale;
    m_measurementSystem = GetLocaleInt(lcid, LocaleItem::MeasurementSystem, kUnitedStates);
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
    const QString text = size < 1 ? QString() : GetLocaleString(locale, item, defaultValue).left(size - 1);
    length = static_cast<int>(text.size());
    return text;
}
