#pragma once

#include "model/format/Locale.h"
#include "model/xml/XmlWriter.h"
#include "platform/LocaleInfo.h"

#include <QBuffer>
#include <QByteArray>

#include <functional>

// What the fuzz programs of styles and views share: the settings they read
// under, and writing into memory.

// U.S. English, with inches as the unit of bare lengths, while it lives.
class CFuzzStyleLocale
{
    static CFixedLocaleInfo& UsEnglish()
    {
        static CFixedLocaleInfo info = CFixedLocaleInfo::UsEnglish();
        return info;
    }
    static CLocale& Inches()
    {
        static CLocale locale = [] {
            CLocale made;
            made.SetMeasurementSystem(UnitSystem::UnitedStates);
            return made;
        }();
        return locale;
    }

    CScopedLocaleInfo m_scope{UsEnglish()};
    CServiceScope<CLocale> m_inches{SetApplicationLocale, &Inches()};
};

// What a writer function writes; a failed write is a finding.
inline QByteArray FuzzWrite(const std::function<void(CXmlWriter&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CXmlWriter writer(&buffer);
        write(writer);
        if (!writer.Flush())
            __builtin_trap();
    }
    return buffer.data();
}
