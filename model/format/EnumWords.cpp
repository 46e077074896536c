/*
 * Turns values of the enumerated lists into words and words back into values. Both directions
 * check the list against kValueCounts, replace a language without rows by English, and look up
 * rows in a WordIndex built from the word table on first use. Writing asks for one style and falls
 * back to Plain; reading walks the list's entry in kReadingOrders and returns the first match. The
 * language order and the style names are separate fixed data.
 */
#include "model/format/EnumWords.h"

#include "model/format/EnumWordTable.h"
#include "platform/LocaleInfo.h"

#include <iterator>
#include <set>
#include <unordered_map>

namespace {

constexpr int kValueCounts[] = {8, 10, 3, 3, 9, 5, 0, 4, 2};
constexpr int kListCount = static_cast<int>(std::size(kValueCounts));

// The styles tried, in order, when a text is read back into a value.
constexpr int kEnd = -1;
// The first match wins, so an earlier style takes precedence where two share a word. kEnd closes
// the shorter entries; list 0 fills all four places and ends with the array.
constexpr int kReadingOrders[kListCount][4] = {
    {EnumStyle::Short, EnumStyle::Third, EnumStyle::Further, EnumStyle::Plain},
    {EnumStyle::Short, EnumStyle::Plain, EnumStyle::Further, kEnd},
    {EnumStyle::Plain, EnumStyle::Short, kEnd, kEnd},
    {EnumStyle::Plain, kEnd, kEnd, kEnd},
    {EnumStyle::Plain, kEnd, kEnd, kEnd},
    {EnumStyle::Plain, kEnd, kEnd, kEnd},
    {kEnd, kEnd, kEnd, kEnd},
    {EnumStyle::Plain, kEnd, kEnd, kEnd},
    {EnumStyle::Plain, kEnd, kEnd, kEnd},
};

const struct
{
    int list;
    const char* names[4];
} kStyleNames[] = {
    {0, {"As Soon As Possible...", "ASAP..."}},
    {7, {"Name inside", "Name inside, only those used", "Name outside", "Name outside, only those used"}},
    {8, {"Summary Tasks", "Tasks"}},
};

constexpr int kEveryLanguage = 0;

constexpr int Key(int language, int list, int style)
{
    // List and style take four bits each, so both must stay below 16: language 0, list 1, style 1
    // gives 0 | 16 | 1 = 17. Further, at 9, still fits.
    return (language << 8) | (list << 4) | style;
}

// The word table as strings, keyed by language, list and style.
class WordIndex
{
public:
    WordIndex()
    {
        int count = 0;
        const EnumWordRow* rows = EnumWordRows(count);
        for (int i = 0; i < count; ++i) {
            const EnumWordRow& row = rows[i];
            QStringList& words = m_rows[Key(row.language, row.list, row.style)];
            // A missing word is stored as empty text, not left out, so that later words keep their
            // positions: the German "Hoeher" must stay at 6.
            for (int value = 0; value < EnumValueCount(row.list); ++value)
                words << QString::fromUtf8(row.words[value] ? row.words[value] : "");
            m_languages.insert(row.language);
        }
    }

    // The language whose words stand for the given one.
    int WordLanguage(int language) const
    {
        return language != kEveryLanguage && m_languages.count(language) ? language : Lang::English;
    }

    // The words of a list in a style: the language's own, else those shared by
    // every language; null when neither exists.
    const QStringList* Words(int language, int list, int style) const
    {
        if (const QStringList* own = Find(Key(language, list, style)))
            return own;
        return Find(Key(kEveryLanguage, list, style));
    }

private:
    const QStringList* Find(int key) const
    {
        const auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &it->second;
    }

    // Words hands out pointers into this map; they stay valid because nothing changes it after
    // construction.
    std::unordered_map<int, QStringList> m_rows;
    std::set<int> m_languages;
};

const WordIndex& Index()
{
    static const WordIndex index;
    return index;
}

bool IsListWithWords(int list)
{
    return list >= 0 && list < kListCount && kValueCounts[list] > 0;
}

} // namespace

int EnumValueCount(int list)
{
    return list >= 0 && list < kListCount ? kValueCounts[list] : 0;
}

QString EnumWord(int language, int list, int value, int style)
{
    if (!IsListWithWords(list) || value < 0 || value >= kValueCounts[list])
        return {};
    const WordIndex& index = Index();
    language = index.WordLanguage(language);
    // Further spellings are for reading, so a request for them is answered with the Plain word, as
    // is one for a style without a row.
    const QStringList* words = style != EnumStyle::Further ? index.Words(language, list, style) : nullptr;
    if (!words)
        words = index.Words(language, list, EnumStyle::Plain);
    return words ? words->at(value) : QString();
}

bool ParseEnumWord(int language, int list, const QString& text, int& value)
{
    if (!IsListWithWords(list) || text.isEmpty())
        return false;
    const WordIndex& index = Index();
    language = index.WordLanguage(language);
    for (int style : kReadingOrders[list]) {
        if (style == kEnd)
            break;
        const QStringList* words = index.Words(language, list, style);
        if (!words)
            continue;
        for (int i = 0; i < words->size(); ++i) {
            if (!words->at(i).isEmpty() && words->at(i).compare(text, Qt::CaseInsensitive) == 0) {
                value = i;
                return true;
            }
        }
    }
    return false;
}

const std::array<int, 15>& EnumLanguageSearchOrder()
{
    static constexpr std::array<int, 15> order = {
        Lang::English,  Lang::French,  Lang::Spanish, Lang::Portuguese, Lang::Italian,
        Lang::Danish,   Lang::Swedish, Lang::German,  Lang::Hebrew,     Lang::Dutch,
        Lang::Japanese, Lang::Korean,  Lang::Chinese, Lang::Russian,    Lang::Norwegian,
    };
    return order;
}

void AppendEnumStyleNames(int list, QStringList& names)
{
    for (const auto& entry : kStyleNames) {
        if (entry.list != list)
            continue;
        // The array has four places and the unused ones are null: list 0 adds two names, list 7
        // adds four.
        for (const char* name : entry.names)
            if (name)
                names << QString::fromLatin1(name);
    }
}
