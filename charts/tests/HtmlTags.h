/*
 * Turns the text of an HTML page into a list of its start tags, so that tests can check what a
 * page really contains instead of searching its raw text. ParseHtmlTags walks the text once with a
 * single index, and passes each attribute value through Decoded before storing it. Callers then
 * look values up by lower-case name with SHtmlTag::Value.
 */
#pragma once

#include <QString>

#include <utility>
#include <vector>

// The start tags of a page as a browser's tokenizer reads them: names in
// lower case, attribute values in or out of quotes with their character
// references decoded. `<a href="x"/onclick="y">` gives the attributes href
// and onclick, as a browser does; comments, end tags and declarations are
// passed over.
struct SHtmlTag
{
    QString name;
    std::vector<std::pair<QString, QString>> attributes;

    // The first attribute of that name wins when a tag repeats it. A missing attribute and an
    // empty one both give an empty string; look through the attributes to tell them apart.
    QString Value(const QString& attribute) const
    {
        for (const auto& [key, value] : attributes)
            if (key == attribute)
                return value;
        return QString();
    }
};

namespace HtmlTagsDetail {

inline bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// The named references the pages use, and numeric ones.
inline QString Decoded(const QString& raw)
{
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // Without a semicolon further on there can be no reference, so the '&' stays as it is.
        const qsizetype end = raw.indexOf(QLatin1Char(';'), i);
        if (raw[i] != QLatin1Char('&') || end < 0) {
            out += raw[i];
            continue;
        }
        const QString entity = raw.mid(i + 1, end - i - 1);
        static const std::pair<const char*, char> named[] = {
            {"quot", '"'}, {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [name, c] : named)
            if (entity == QLatin1String(name)) {
                out += QLatin1Char(c);
                known = true;
            }
        // A decimal reference: "&#65;" gives the entity "#65", the number 65 and so the letter A.
        if (!known && entity.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const char32_t code = entity.mid(1).toUInt(&ok);
            known = ok;
            if (ok)
                out += QString::fromUcs4(&code, 1);
        }
        // For an unknown name just the '&' is copied and the scan goes on behind it, so "a & b;"
        // comes out unchanged.
        if (!known) {
            out += raw[i];
            continue;
        }
        i = end;
    }
    return out;
}

} // namespace HtmlTagsDetail

inline std::vector<SHtmlTag> ParseHtmlTags(const QString& html)
{
    using namespace HtmlTagsDetail;
    std::vector<SHtmlTag> tags;
    const qsizetype n = html.size();
    qsizetype i = 0;
    // Gives a null character past the end, so looking ahead needs no bounds check; it is neither a
    // letter nor a quote.
    auto at = [&](qsizetype k) { return k < n ? html[k] : QChar(); };
    while ((i = html.indexOf(QLatin1Char('<'), i)) >= 0) {
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        if (!at(i + 1).isLetter()) { // end tags, declarations and a bare '<'
            const qsizetype end = html.indexOf(QLatin1Char('>'), i + 1);
            // An end tag or declaration is skipped through its '>'. A bare '<', as in "a < b",
            // costs one character, so a tag behind it is still found.
            i = at(i + 1) == QLatin1Char('/') || at(i + 1) == QLatin1Char('!') ? (end < 0 ? n : end + 1)
                                                                               : i + 1;
            continue;
        }
        SHtmlTag tag;
        ++i;
        while (i < n && !IsBlank(html[i]) && html[i] != QLatin1Char('/') && html[i] != QLatin1Char('>'))
            tag.name += html[i++].toLower();
        while (i < n && html[i] != QLatin1Char('>')) {
            // A slash separates attributes just as a blank does.
            if (IsBlank(html[i]) || html[i] == QLatin1Char('/')) {
                ++i;
                continue;
            }
            // Taking the first character unchecked also guarantees that each round moves forward.
            QString name(html[i++].toLower()); // a first '=' belongs to the name
            while (i < n && !IsBlank(html[i]) && html[i] != QLatin1Char('/') && html[i] != QLatin1Char('>') &&
                   html[i] != QLatin1Char('='))
                name += html[i++].toLower();
            while (i < n && IsBlank(html[i]))
                ++i;
            QString value;
            if (at(i) == QLatin1Char('=')) {
                ++i;
                while (i < n && IsBlank(html[i]))
                    ++i;
                const QChar quote = at(i);
                if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                    // A quoted value may contain '>' and blanks; without a closing quote it runs
                    // to the end of the text.
                    const qsizetype end = html.indexOf(quote, i + 1);
                    value = html.mid(i + 1, (end < 0 ? n : end) - i - 1);
                    i = end < 0 ? n : end + 1;
                } else {
                    // Here a slash is part of the value: href=a/b gives "a/b".
                    while (i < n && !IsBlank(html[i]) && html[i] != QLatin1Char('>'))
                        value += html[i++];
                }
            }
            tag.attributes.emplace_back(name, Decoded(value));
        }
        ++i;
        tags.push_back(std::move(tag));
    }
    return tags;
}
