/*
 * Writes yes/no values in a chosen style and reads typed ones back. Two pairs of words are held:
 * the style picks the pair and its letter case when writing, while reading takes no style and
 * accepts either pair as well as "1" and "0". The list of style names is made by formatting both
 * values in each offered style, so it follows the current words.
 */
#include "model/format/NumberFormat.h"
#include "model/format/NumberFormatTables.h"

namespace {

bool SameFirstLetter(QStringView a, QStringView b)
{
    // An empty text or word matches nothing, not even another empty one.
    return !a.isEmpty() && !b.isEmpty() && a.left(1).compare(b.left(1), Qt::CaseInsensitive) == 0;
}

// True when a text starting with the word's first letter may stand for the
// word: only where its opposite starts with another letter ("y" for "yes",
// but nothing for "ja" against "ja").
bool StartsLikeWord(QStringView text, const QString& word, const QString& opposite)
{
    return !word.isEmpty() && !opposite.isEmpty() && !SameFirstLetter(word, opposite) &&
           SameFirstLetter(text, word);
}

bool EqualsWord(QStringView text, const QString& word)
{
    return text.compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

QString CNumberFormat::FormatYesNo(bool value, int mode) const
{
    if (mode == YesNoStyle::Digits)
        return value ? QStringLiteral("1") : QStringLiteral("0");
    // Digits has returned already; any other number outside the known styles is shown as
    // Capitalised.
    if (mode < YesNoStyle::Capitalised || mode > YesNoStyle::Last)
        mode = YesNoStyle::Capitalised;
    // Styles below Digits use the first pair and those above it the second. Subtracting SecondPair
    // brings the latter onto the same case labels, so one switch serves both pairs.
    const bool firstPair = mode < YesNoStyle::Digits;
    const QString& word = firstPair ? (value ? m_yes : m_no) : (value ? m_secondYes : m_secondNo);
    switch (firstPair ? mode : mode - YesNoStyle::SecondPair) {
    case YesNoStyle::Capitalised:
        // Only the first letter is raised; the rest keeps the case in which the word is held.
        return word.left(1).toUpper() + word.mid(1);
    case YesNoStyle::Upper:
        return word.toUpper();
    case YesNoStyle::FirstLetter:
        return word.left(1);
    case YesNoStyle::FirstLetterUpper:
        return word.left(1).toUpper();
    default:
        return word;
    }
}

bool CNumberFormat::IsYesText(QStringView text) const
{
    text = text.trimmed();
    // The first letter alone is enough where it tells the pair's words apart, so "y" passes for
    // "yes" against "no". The whole-word comparisons are needed for pairs that share a first
    // letter, which the letter test refuses.
    return text == QLatin1String("1") || StartsLikeWord(text, m_yes, m_no) ||
           StartsLikeWord(text, m_secondYes, m_secondNo) || EqualsWord(text, m_yes) ||
           EqualsWord(text, m_secondYes);
}

bool CNumberFormat::ParseYesNo(QStringView text, bool& out) const
{
    // Yes is tried first, so a text that fits yes in one pair and no in the other reads as yes. A
    // text that fits neither leaves out unchanged.
    if (IsYesText(text)) {
        out = true;
        return true;
    }
    // IsYesText trimmed its own copy of the view, so the blanks are still here.
    text = text.trimmed();
    if (text == QLatin1String("0") || StartsLikeWord(text, m_no, m_yes) ||
        StartsLikeWord(text, m_secondNo, m_secondYes) || EqualsWord(text, m_no) || EqualsWord(text, m_secondNo)) {
        out = false;
        return true;
    }
    return false;
}

void CNumberFormat::FillYesNoStyleNames(QStringList& names) const
{
    // The second pair's styles only when its words differ.
    const int last = m_secondYes == m_yes && m_secondNo == m_no ? YesNoStyle::Digits : YesNoStyle::Last;
    // The names are appended in style order starting at Capitalised, and the digit style is
    // offered in either case.
    for (int mode = YesNoStyle::Capitalised; mode <= last; ++mode)
        names << FormatYesNo(true, mode) + QStringLiteral(" / ") + FormatYesNo(false, mode);
}

int CNumberFormat::LanguageFromYesWord(QStringView word)
{
    return LanguageOfYesWord(word);
}
