/*
 * Builds web page text as strings and sends it to a device as UTF-8. The escaping functions never
 * touch the device. The writing functions hand a finished string to CHtmlFileWriter, where all
 * output ends in Write and its one success flag. Page text, script strings and attribute values
 * share a single escaping loop that branches on the context.
 */
#include "charts/export/HtmlFileWriter.h"

#include <QIODevice>

#include <cstring>

bool CHtmlFileWriter::Write(const char* bytes, qsizetype length)
{
    // After a failure m_ok stays false and nothing more is sent, so a page is not continued after
    // a gap. A short write counts as a failure; an empty one just reports the flag.
    if (m_ok && length > 0)
        m_ok = m_device.write(bytes, length) == length;
    return m_ok;
}

bool CHtmlFileWriter::WriteString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return Write(bytes.constData(), bytes.size());
}

bool CHtmlFileWriter::WriteString(const char* text)
{
    return Write(text, static_cast<qsizetype>(std::strlen(text)));
}

namespace {

// Where escaped text goes: page text, a quoted script string inside page
// text, or a double-quoted attribute value.
enum class HtmlContext { Text, Script, Attribute };

QString Escaped(const QString& text, HtmlContext context)
{
    const bool attribute = context == HtmlContext::Attribute;
    QString out;
    out.reserve(text.size());
    // Going by code points gives a character beyond U+FFFF one reference: U+1F600 becomes
    // "&#128512;", not two surrogate numbers.
    for (const char32_t c : text.toUcs4()) {
        // The backslash comes before whatever the switch writes: a double quote in a script string
        // becomes \&quot;, which the browser decodes to \" before an event attribute's script
        // runs.
        if (context == HtmlContext::Script && (c == U'\\' || c == U'"' || c == U'\''))
            out += QLatin1Char('\\');
        // A line end inside a value stays a line end; in text it is a break.
        if (attribute && (c < 32 || c == U'\'')) {
            out += QStringLiteral("&#%1;").arg(static_cast<unsigned>(c));
            continue;
        }
        switch (c) {
        case U'\n':
            out += QLatin1String("<br />");
            break;
        case U'\r':
            break;
        case U'"':
            out += QLatin1String("&quot;");
            break;
        case U'&':
            out += QLatin1String("&amp;");
            break;
        case U'<':
            out += QLatin1String("&lt;");
            break;
        case U'>':
            out += QLatin1String("&gt;");
            break;
        default:
            if (c > 127)
                out += QStringLiteral("&#%1;").arg(static_cast<unsigned>(c));
            else
                out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

} // namespace

QString HtmlEscaped(const QString& text, bool script)
{
    return Escaped(text, script ? HtmlContext::Script : HtmlContext::Text);
}

QString HtmlAttributeEscaped(const QString& value)
{
    return Escaped(value, HtmlContext::Attribute);
}

QString HtmlAttribute(const char* name, const QString& value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + HtmlAttributeEscaped(value) +
           QLatin1Char('"');
}

bool WriteHtmlEscaped(CHtmlFileWriter& writer, const QString& text, bool script)
{
    return writer.WriteString(HtmlEscaped(text, script));
}

QString UrlEscaped(const QString& address)
{
    const bool local = address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ||
                       (address.size() >= 2 && address[0].isLetter() && address[0].unicode() < 128 &&
                        address[1] == QLatin1Char(':'));
    // The caller still escapes a local address as an attribute value; only the percent step is
    // left out.
    if (local)
        return address;
    QString out;
    for (const char byte : address.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        // A blank becomes "%20" and U+00E9, two bytes in UTF-8, "%C3%A9". A percent sign passes
        // unchanged, so "%20" in an address is not escaped a second time.
        if (b > 127 || b < 33)
            out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QLatin1Char(static_cast<char>(b));
    }
    return out;
}

bool WriteUrlEscaped(CHtmlFileWriter& writer, const QString& address)
{
    return writer.WriteString(UrlEscaped(address));
}

bool WriteImageMapArea(CHtmlFileWriter& writer, int left, int top, int right, int bottom,
                       const QString& address, const QString& title, const QString& status)
{
    QString area = QStringLiteral("<area shape=\"rect\" coords=\"%1,%2,%3,%4\"")
                       .arg(left)
                       .arg(top)
                       .arg(right)
                       .arg(bottom);
    if (!address.isEmpty())
        area += HtmlAttribute("href", UrlEscaped(address));
    else
        area += QLatin1String(" nohref");
    if (!title.isEmpty())
        area += HtmlAttribute("title", title);
    // The text sits in a single-quoted script string inside a double-quoted attribute, so it needs
    // the script escaping and not HtmlAttribute.
    if (!status.isEmpty())
        area += QStringLiteral(" onMouseOver=\"self.status='") + HtmlEscaped(status, true) +
                QStringLiteral("';return true\" onMouseOut=\"self.status='';return true\"");
    area += QLatin1String(">\r\n");
    return writer.WriteString(area);
}
