/*
 * Cuts text at tabs, line feeds and quote characters, and writes fields back as delimited lines.
 * SkipTabFields returns a view into the caller's buffer, which must outlive it; the functions that
 * return strings copy. Delimited text takes two passes: SplitDelimitedRecords finds the record
 * ends and leaves the quotes in place, then SplitDelimitedLine takes one record apart and removes
 * them, so both need the same quote character. Nothing is kept between calls.
 */
#include "model/format/DelimitedText.h"

#include <algorithm>

namespace {

constexpr QChar kTab = QLatin1Char('\t');
constexpr QChar kLineFeed = QLatin1Char('\n');
constexpr QChar kReturn = QLatin1Char('\r');

QStringView WithoutReturn(QStringView line)
{
    return line.endsWith(kReturn) ? line.chopped(1) : line;
}

} // namespace

QStringView SkipTabFields(QStringView text, int n)
{
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype tab = text.indexOf(kTab, pos);
        if (tab < 0)
            return {};
        pos = tab + 1;
    }
    return text.mid(pos);
}

qsizetype TabFieldLength(QStringView text)
{
    const qsizetype tab = text.indexOf(kTab);
    return tab < 0 ? text.size() : tab;
}

QString GetTabField(QStringView text, int n)
{
    if (n < 0)
        return {};
    if (n > 0) {
        // Distinguishes "no such field" from an empty last field.
        if (text.count(kTab) < n)
            return {};
        text = SkipTabFields(text, n);
    }
    return text.left(TabFieldLength(text)).toString();
}

int CountLines(QStringView text)
{
    int lines = 1;
    // A feed that is the last character starts no line: "a\nb\n" counts 2, as the second feed has
    // nothing after it.
    for (qsizetype pos = text.indexOf(kLineFeed); pos >= 0 && pos + 1 < text.size();
         pos = text.indexOf(kLineFeed, pos + 1))
        ++lines;
    return lines;
}

QString GetLine(QStringView text, int n)
{
    if (n < 0)
        return {};
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype feed = text.indexOf(kLineFeed, start);
        // The same rule as in CountLines, so an index equal to the line count finds nothing.
        if (feed < 0 || feed + 1 >= text.size())
            return {};
        start = feed + 1;
    }
    const qsizetype end = text.indexOf(kLineFeed, start);
    return WithoutReturn(text.mid(start, end < 0 ? -1 : end - start)).toString();
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype feed = text.indexOf(kLineFeed, start);
        if (feed < 0) {
            lines << WithoutReturn(text.mid(start)).toString();
            break;
        }
        lines << WithoutReturn(text.mid(start, feed - start)).toString();
        start = feed + 1;
        // Stops after a final feed instead of adding an empty line, which keeps the list as long
        // as CountLines says.
        if (start >= text.size())
            break;
    }
    return lines;
}

QStringList SplitDelimitedRecords(QStringView text, QChar quote)
{
    QStringList records;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == quote) {
            // A doubled quote flips the state twice and so leaves it unchanged; no look-ahead is
            // needed here.
            quoted = !quoted;
        } else if (c == kLineFeed && !quoted) {
            records << WithoutReturn(text.mid(start, i - start)).toString();
            start = i + 1;
        }
    }
    if (start < text.size() || records.isEmpty()) {
        const QStringView last = text.mid(start);
        // With a quote still open, a CR at the end belongs to the field's text and stays.
        records << (quoted ? last : WithoutReturn(last)).toString();
    }
    return records;
}

bool EndsInsideQuotes(QStringView text, QChar quote)
{
    return text.count(quote) % 2 != 0;
}

int SplitDelimitedLine(QStringView line, QChar separator, QChar quote, QStringList& fields)
{
    // Cleared before the line is read, so the line must not be a view of a string held in this
    // list.
    fields.clear();
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const bool quoteFollows = i + 1 < line.size() && line[i + 1] == quote;
        if (c == kReturn && !quoted)
            continue;
        if (c == quote) {
            if (quoted && quoteFollows) {
                field += quote; // "" inside quotes
                // Needs text before the quotes: in a field that is still empty, "" opens and
                // closes quoting instead.
                ++i;
            } else if (!quoted && quoteFollows && !field.isEmpty()) {
                field += quote; // a"" b: a doubled quote in plain text
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == separator && !quoted) {
            // Tested before the TAB case, so a TAB given as separator splits the line and does not
            // become a blank.
            fields << field;
            field.clear();
        } else if (c == kTab && !quoted) {
            field += QLatin1Char(' ');
        } else {
            field += c;
        }
    }
    // The last field has no separator after it. An empty line thus gives one empty field, and an
    // unclosed quote puts the rest of the line here.
    fields << field;
    return static_cast<int>(fields.size());
}

QString QuoteDelimitedField(const QString& field, QChar separator, QChar quote)
{
    // TAB and CR need quotes even when they separate nothing: SplitDelimitedLine would turn a bare
    // TAB into a blank and drop a bare CR.
    const auto needsQuotes = [&](QChar c) {
        return c == separator || c == quote || c == kTab || c == kReturn || c == kLineFeed;
    };
    if (std::none_of(field.begin(), field.end(), needsQuotes))
        return field;
    QString text = field;
    // Inner quotes are doubled before the outer pair goes on: say "hi" becomes "say ""hi""".
    text.replace(quote, QString(2, quote));
    return quote + text + quote;
}

QString JoinDelimitedLine(const QStringList& fields, QChar separator, QChar quote)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += QuoteDelimitedField(fields[i], separator, quote);
    }
    return line;
}

int FindWordInArray(int value, std::span<const int> words)
{
    const auto it = std::find(words.begin(), words.end(), value);
    return it == words.end() ? -1 : static_cast<int>(it - words.begin());
}

QStringList SplitDelimitedRows(QStringView text, QChar quote)
{
    QStringList rows = SplitDelimitedRecords(text, quote);
    // Empty records between filled ones stay, so row positions hold; an empty text ends up with no
    // rows.
    while (!rows.isEmpty() && rows.back().isEmpty())
        rows.removeLast();
    return rows;
}
