#include "model/format/Locale.h"

namespace {

CLocale* g_applicationLocale = nullptr; // not owned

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
    if (g_applicationLocale)
        return *g_applicationLocale;
    static CLocale userLocale(true);
    return userLocale;
}

void SetApplicationLocale(CLocale* locale)
{
    g_applicationLocale = locale;
}

QString GetLocaleStringBuf(LCID locale, LocaleItem item, const QString& defaultValue, int size, int& length)
{
    const QString text = size < 1 ? QString() : GetLocaleString(locale, item, defaultValue).left(size - 1);
    length = static_cast<int>(text.size());
    return text;
}
