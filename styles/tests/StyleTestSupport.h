#pragma once

#include "styles/StyleClasses.h"

#include "model/format/Locale.h"
#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Every style test runs under US English, with inches as the default
// unit of bare lengths, whatever the machine says.
class StyleTest : public testing::Test
{
protected:
    StyleTest()
    {
        m_locale.SetMeasurementSystem(UnitSystem::UnitedStates);
        RegisterStyleClasses();
    }

private:
    CFixedLocaleInfo m_info = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo m_scope{m_info};
    CLocale m_locale;
    CServiceScope<CLocale> m_localeInstalled{SetApplicationLocale, &m_locale};
};

// What a writer function writes, on one line.
inline QString WriteText(const std::function<void(CXmlWriter&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CXmlWriter writer(&buffer);
        writer.SetIndent(false);
        write(writer);
        EXPECT_TRUE(writer.Flush());
    }
    return QString::fromUtf8(buffer.data()).trimmed();
}

// Hands the element inside <doc> to a handler's Begin, as a parent handler
// would, and notes whether the handler gave the stack back by </doc>.
class RootHandler : public CXmlHandler
{
public:
    explicit RootHandler(CXmlHandler& target) : m_target(target) {}
    void OnStartElement(CXmlReader& reader, QStringView) override
    {
        if (reader.GetDepth() == 1)
            m_target.Begin(reader);
    }
    void OnEndElement(CXmlReader&, QStringView name) override { ended = ended || name == u"doc"; }

    bool ended = false;

private:
    CXmlHandler& m_target;
};

// Reads text as an element of the handler; false when the text is not
// well-formed or the handler did not pop itself at its end.
inline bool ReadText(CXmlHandler& handler, const QString& text)
{
    CXmlReader reader;
    RootHandler root(handler);
    const bool parsed =
        reader.Parse((QStringLiteral("<doc>") + text + QStringLiteral("</doc>")).toUtf8(), root);
    return parsed && root.ended;
}

// The element of a style written as a difference from base (none: whole).
template <class Style> QString WriteStyle(const Style& style, const Style* base, QStringView id = {})
{
    return WriteText([&](CXmlWriter& writer) { style.WriteXml(writer, id, base); });
}

// One difference: a change to a default style and the element it writes
// against the defaults.
template <class Style> struct DiffCase
{
    const char* name;
    std::function<void(Style&)> change;
    QString expected;
};

// Each case writes just what it changed; read over a busy style (every
// value unlike the default) the element changes just that and leaves the
// rest as it was.
template <class Style>
void CheckDifferences(const std::vector<DiffCase<Style>>& cases, const Style& busy, QStringView id)
{
    const Style base;
    for (const DiffCase<Style>& c : cases) {
        SCOPED_TRACE(c.name);
        Style style;
        c.change(style);
        const QString text = WriteStyle(style, &base, id);
        EXPECT_EQ(text, c.expected);
        Style expected = busy;
        c.change(expected);
        Style read = busy;
        ASSERT_TRUE(ReadText(read, text));
        EXPECT_TRUE(read.IsEqual(expected));
    }
}

// A busy style written whole reads back equal into a default one.
template <class Style> void CheckWholeRoundTrip(const Style& busy)
{
    const QString text = WriteStyle<Style>(busy, nullptr);
    Style read;
    ASSERT_TRUE(ReadText(read, text));
    EXPECT_TRUE(read.IsEqual(busy)) << text.toStdString();
    EXPECT_FALSE(read.IsEqual(Style()));
}

#include "styles/GridSpans.h"

inline void PrintTo(const GridRect& rect, std::ostream* out)
{
    *out << "{l" << rect.left << " t" << rect.top << " r" << rect.right << " b" << rect.bottom << '}';
}
