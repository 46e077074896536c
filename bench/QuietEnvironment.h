#pragma once

#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"

#include <QTemporaryDir>

// The model reads settings and the locale: keep both away from the machine's.
struct SQuietEnvironment
{
    SQuietEnvironment() : locale(CFixedLocaleInfo::UsEnglish()), scope(locale)
    {
        SetRegistryRoot(folder.path());
    }
    ~SQuietEnvironment() { SetRegistryRoot({}); }
    QTemporaryDir folder;
    CFixedLocaleInfo locale;
    CScopedLocaleInfo scope;
};
