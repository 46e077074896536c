/*
 * Turns numbers into label and page-number text, and paths into display names. The style functions
 * choose by a style number and build their text from the ordinal, letter and roman helpers, which
 * give lower case; upper-case styles convert the finished text. Each Fill function appends sample
 * names in style order, so a name's place among those added is the style number, and a new style
 * must be added in both places.
 */
#include "model/format/Numbering.h"

#include <iterator>

QString GetOrdinalSuffix(int n)
{
    if (n >= 1000)
        n %= 1000;
    if (n >= 100)
        n %= 100;
    // Only 21 to 99 are cut to their last digit, so 11, 12 and 13 reach the default "th". 112
    // becomes 12 and takes "th"; 122 becomes 22, then 2, and takes "nd". Negative numbers match no
    // case and take "th".
    if (n >= 21)
        n %= 10;
    switch (n) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString FormatLetters(int n)
{
    QString text;
    while (n > 0) {
        // There is no zero digit, so each round shifts to 0-25 first. 28 becomes 27, giving "b"
        // and leaving 1; that becomes 0, giving "a", so the text is "ab". Without the shift 26
        // would not come out as "z".
        --n;
        text.prepend(QChar(u'a' + n % 26));
        n /= 26;
    }
    return text;
}

QString FormatRoman(int n)
{
    static const struct {
        int value;
        const char* digits;
    } kRoman[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                  {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    // Takes the largest value that still fits, so the table must stay in descending order with the
    // pairs such as "cm" in their places: 1994 gives m, cm, xc, iv. From 4000 on, "m" simply
    // repeats.
    for (const auto& step : kRoman) {
        while (n >= step.value) {
            text += QLatin1String(step.digits);
            n -= step.value;
        }
    }
    return text;
}

QString FormatNumberInStyle(int n, int style)
{
    // Zero is handled first because the letter and roman helpers return an empty text for it.
    // Negative numbers still come out empty in styles 3 to 6.
    if (n == 0)
        return QString::number(n);
    switch (style) {
    case 1:
        return QString::number(n) + GetOrdinalSuffix(n);
    case 2:
        return (QString::number(n) + GetOrdinalSuffix(n)).toUpper();
    case 3:
        return FormatLetters(n);
    case 4:
        return FormatLetters(n).toUpper();
    case 5:
        return FormatRoman(n);
    case 6:
        return FormatRoman(n).toUpper();
    default:
        return QString::number(n);
    }
}

void FillNumberStyleNames(QStringList& names)
{
    names << QStringLiteral("1, 2, 3...") << QStringLiteral("1st, 2nd, 3rd...") << QStringLiteral("1ST, 2ND, 3RD...")
          << QStringLiteral("a, b, c...") << QStringLiteral("A, B, C...") << QStringLiteral("i, ii, iii...")
          << QStringLiteral("I, II, III...");
}

QString FormatPageNumber(int start, int n, int m, int style)
{
    // Styles 1 to 5 and the default show this running number, while styles 6 to 16 show n itself.
    // With start 5, n 2 and m 9, style 3 gives "Page 6" and style 13 gives "Page 2 of 9".
    const int number = start + n - 1;
    const QString ordinal = QString::number(n) + GetOrdinalSuffix(n);
    switch (style) {
    case 1:
        return FormatRoman(number);
    case 2:
        return FormatRoman(number).toUpper();
    case 3:
        return QStringLiteral("Page %1").arg(number);
    case 4:
        return QStringLiteral("Page %1").arg(FormatRoman(number));
    case 5:
        return QStringLiteral("Page %1").arg(FormatRoman(number).toUpper());
    case 6:
        return QStringLiteral("%1 Page").arg(ordinal);
    case 7:
        return QStringLiteral("%1 of %2").arg(n).arg(m);
    case 8:
        return QStringLiteral("%1 of %2").arg(FormatRoman(n), FormatRoman(m));
    case 9:
        return QStringLiteral("%1 of %2").arg(FormatRoman(n).toUpper(), FormatRoman(m).toUpper());
    case 10:
        return QStringLiteral("%1/%2").arg(n).arg(m);
    case 11:
        return QStringLiteral("%1/%2").arg(FormatRoman(n), FormatRoman(m));
    case 12:
        return QStringLiteral("%1/%2").arg(FormatRoman(n).toUpper(), FormatRoman(m).toUpper());
    case 13:
        return QStringLiteral("Page %1 of %2").arg(n).arg(m);
    case 14:
        return QStringLiteral("Page %1 of %2").arg(FormatRoman(n), FormatRoman(m));
    case 15:
        return QStringLiteral("Page %1 of %2").arg(FormatRoman(n).toUpper(), FormatRoman(m).toUpper());
    case 16:
        return QStringLiteral("%1 Page of %2").arg(ordinal).arg(m);
    default:
        return QString::number(number);
    }
}

void FillPageNumberStyleNames(QStringList& names)
{
    static const char* const kNames[] = {
        "1, 2, 3...",         "i, ii, iii...",  "I, II, III...",    "Page 1, Page 2...", "Page i, Page ii..",
        "Page I, Page II...", "1st Page, 2nd Page...", "1 of 5...", "i of v...",         "II of V...",
        "1/5, 2/5...",        "i/v, ii/v...",   "II/V, II/V...",    "Page 1 of 5...",    "Page i of v...",
        "Page I of V...",     "1st Page of 5..."};
    for (const char* name : kNames)
        names << QLatin1String(name);
}

QString FormatFileNameDisplay(const QString& path, int style)
{
    // Without a separator this is -1, so the file name is the whole path and the folder part in
    // style 2 is empty.
    const auto slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString fileName = path.mid(slash + 1);
    // Searched in the file name only, so a dot in a folder name cuts nothing. Only the last dot
    // counts: "plan.v2.txt" becomes "plan.v2".
    const auto dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString baseName = dot < 0 ? fileName : fileName.left(dot);
    switch (style) {
    case 1:
        return fileName;
    case 2:
        return path.left(slash + 1) + baseName;
    case 3:
        return path;
    default:
        return baseName;
    }
}

void FillFileNameStyleNames(QStringList& names)
{
    names << QStringLiteral("name") << QStringLiteral("name.typ") << QStringLiteral("C:\\path\\name")
          << QStringLiteral("C:\\path\\name.typ");
}
