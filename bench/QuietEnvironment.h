#pragma once

#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"

#include <QTemporaryDir>

// The model reads settings and the locale: a benchmark keeps both away from
// the machine's, with U.S. English formats and an empty settings registry.
struct SQuietEnvironment
{
    SQuietEnvironment() : locale(CFixedLocaleInfo::UsEnglish()), scope(locale) {}
    QTemporaryDir folder;
    CScopedRegistryRoot registry{folder.path()};
    CFixedLocaleInfo locale;
    CScopedLocaleInfo scope;
};
