/*
 * Splits, joins and cleans strings for the rest of the program, keeping no state between calls.
 * The list splitters share one scanning loop and differ in the two functions they hand it: one
 * says which characters cut, the other tracks whether the scan is inside a quote. The "#" pair and
 * the cleaning functions work on whole strings, and the character test for punctuation serves both
 * the word splitter and the stripping function. Results go to reference arguments, which the
 * integer parser leaves untouched when it fails.
 */
#include "model/format/TextUtil.h"

#include <climits>

namespace {

// Pieces between the characters for which isSeparator(c, insideQuote) holds;
// quoteState(c, insideQuote) gives the quote state after c.
template <class IsSeparator, class QuoteState>
void SplitPieces(const QString& text, QStringList& pieces, IsSeparator isSeparator, QuoteState quoteState)
{
    // The list is emptied before the text is read, so the text must not be an element of that same
    // list.
    pieces.clear();
    bool inside = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A separator counts only outside a quote, and there it is tested before the quote state,
        // so a character that is both separator and opening quote cuts. A quote left open runs to
        // the end: "a[b,c" stays one piece.
        if (!inside && isSeparator(c)) {
            pieces << text.mid(start, i - start);
            start = i + 1;
        } else {
            inside = quoteState(c, inside);
        }
    }
    // After a final separator start equals the size and nothing is added: "," gives one empty
    // piece, and an empty text gives none.
    if (start < text.size())
        pieces << text.mid(start);
}

bool NoQuotes(QChar, bool)
{
    return false;
}

} // namespace

void SplitAtSeparator(const QString& text, QString& left, QString& right)
{
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 1) {
        // left is written before right is cut from the text, so the text and left must be
        // different strings.
        left = text.left(hash);
        right = text.mid(hash + 1);
    } else {
        left = text;
        right.clear();
    }
}

QString JoinWithSeparator(const QString& left, const QString& right)
{
    // The pair splits back unchanged only while left holds no "#": "a#b" joined with "c" comes
    // apart as "a" and "b#c".
    return right.isEmpty() ? left : left + QLatin1Char('#') + right;
}

void SplitToStringArray(const QString& text, QStringList& pieces, QChar separator)
{
    SplitPieces(text, pieces, [separator](QChar c) { return c == separator; }, NoQuotes);
}

void SplitQuoted(const QString& text, QStringList& pieces, QChar separator, QChar openQuote, QChar closeQuote)
{
    SplitPieces(
        text, pieces, [separator](QChar c) { return c == separator; },
        [openQuote, closeQuote](QChar c, bool inside) {
            // Quotes do not nest, since the first closing character ends the quote: "a[b[c],d],e"
            // gives "a[b[c]", "d]" and "e".
            if (!inside)
                return c == openQuote;
            return c != closeQuote;
        });
}

void SplitWords(const QString& text, QStringList& words)
{
    // Blanks are not punctuation here, so "a b,c" gives "a b" and "c", while "a--b" has an empty
    // piece in the middle.
    SplitPieces(text, words, IsPunctuation, NoQuotes);
}

QString JoinStringArray(const QStringList& pieces, const QString& separator)
{
    return pieces.join(separator);
}

QString JoinStringArrayWithChar(const QStringList& pieces, QChar separator)
{
    return pieces.join(separator);
}

void StripTabs(QString& text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

void DoubleAmpersands(QString& text)
{
    // Not repeatable: a second call turns "&&" into "&&&&", so apply it once, just before display.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void StripPunctuationAndSpace(QString& text)
{
    text.removeIf([](QChar c) { return IsPunctuation(c) || c.isSpace(); });
}

bool IsPunctuation(QChar c)
{
    // Control characters and the blank fall outside 33 to 126 and do not count; ASCII symbols such
    // as "+" and "$" do.
    if (c.unicode() < 128)
        return c.unicode() > 32 && c.unicode() < 127 && !c.isLetterOrNumber();
    return c.isPunct() || c.isSymbol();
}

// Blanks and TABs only.
bool IsBlankTail(QStringView text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    return true;
}

// A leading decimal integer after optional blanks and sign; false when the
// text starts with none or it does not fit an int.
bool ParseLeadingInteger(QStringView text, int& value)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    const bool negative = pos < text.size() && text[pos] == QLatin1Char('-');
    // One sign at most is skipped, so "+-5" has no digit at first and is refused.
    if (pos < text.size() && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+')))
        ++pos;
    const qsizetype first = pos;
    qint64 amount = 0;
    while (pos < text.size() && text[pos].isDigit()) {
        amount = amount * 10 + text[pos].digitValue();
        // Checked after each digit, so the 64-bit amount cannot overflow however long the text is.
        // The limit is one above INT_MAX to let the magnitude of INT_MIN through.
        if (amount > qint64(INT_MAX) + 1)
            return false;
        ++pos;
    }
    // The extra value is for negative numbers alone: "-2147483648" is accepted and "2147483648"
    // refused.
    if (pos == first || (!negative && amount > INT_MAX))
        return false;
    value = static_cast<int>(negative ? -amount : amount);
    return true;
}
