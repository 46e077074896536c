/*
 * Splits and edits lists of typed resource names and derives initials from a name.
 * SplitBracketToken separates name from units, and FindNameInList applies it to each list entry,
 * so entries match whatever units they carry. SetLeadingListEntry builds on that search to reorder
 * a list text. Nothing here keeps state or knows the resource table.
 */
#include "model/project/ResourceNameList.h"

#include "model/format/TextUtil.h"

namespace {

// Letters of names as the program's single-byte character set counted them:
// ASCII letters and the Latin-1 range from 192 to 254; beyond Latin-1,
// whatever Unicode calls a letter.
bool IsNameLetter(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x80)
        return (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z');
    if (code <= 0xFF)
        return code >= 192 && code <= 254;
    return c.isLetter();
}

QChar UpperInitial(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x80)
        return c.toUpper();
    // In Latin-1 the capitals lie 32 below the small letters: 233 (é) becomes 201 (É). Codes below
    // 224 are returned unchanged.
    if (code <= 0xFF)
        return code >= 224 ? QChar(static_cast<char16_t>(code - 32)) : c;
    return c.toUpper();
}

QStringList SplitList(const QString& list, QChar separator)
{
    QStringList pieces;
    SplitQuoted(list, pieces, separator, QLatin1Char('['), QLatin1Char(']'));
    return pieces;
}

} // namespace

void SplitBracketToken(const QString& entry, QString& name, QString& units)
{
    const QString text = entry.trimmed();
    // The last "[" counts, so "Ann[x][50%]" gives the name "Ann[x]" and the units "50%".
    const qsizetype open = text.lastIndexOf(QLatin1Char('['));
    if (!text.endsWith(QLatin1Char(']')) || open < 0) {
        name = text;
        units.clear();
        return;
    }
    name = text.left(open).trimmed();
    units = text.mid(open + 1, text.size() - open - 2).trimmed();
}

// The comparison is case-sensitive and the first match wins. Only list entries lose their
// bracketed part; a name passed in with units is compared whole.
int FindNameInList(const QString& name, const QStringList& list)
{
    const QString wanted = name.trimmed();
    QString entryName, units;
    for (qsizetype i = 0; i < list.size(); ++i) {
        SplitBracketToken(list[i], entryName, units);
        if (entryName == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

void SetLeadingListEntry(QString& list, const QString& newName, const QString& oldName, QChar separator)
{
    if (!newName.isEmpty() && !oldName.isEmpty() && newName == oldName)
        return;
    QStringList pieces = SplitList(list, separator);
    const int present = FindNameInList(newName, pieces);
    if (present >= 0) {
        // The whole piece moves, units included, and oldName stays in the list.
        pieces.move(present, 0);
    } else {
        if (!newName.isEmpty())
            pieces.prepend(newName);
        // Replacing Ann by Bob in "Ann[50%],Cy" gives "Bob,Cy": the old entry goes together with
        // its units.
        const int old = oldName.isEmpty() ? -1 : FindNameInList(oldName, pieces);
        if (old >= 0)
            pieces.removeAt(old);
    }
    list = pieces.join(separator);
}

QString ParseResourceName(const QString& name)
{
    QString initials;
    bool inWord = false;
    for (const QChar c : name) {
        if (IsNameLetter(c)) {
            if (!inWord)
                initials += UpperInitial(c);
            inWord = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // A digit also ends the word, so the letter after it starts a new one: "a1b" gives
            // "A1B".
            initials += c;
            inWord = false;
        } else {
            inWord = false;
        }
    }
    return initials;
}
