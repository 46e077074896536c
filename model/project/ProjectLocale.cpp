/*
 * Answers questions about fields and list words by looking them up in fixed tables and applying
 * per-field rule flags and masks of value kinds. The only changeable state is the locale part
 * inherited from CLocale, which Init loads. List words travel in two directions: reading accepts
 * the language asked for, while writing first passes through NormalizeEnumLanguage. GetFieldTable
 * builds the shared object and runs Init before handing it out.
 */
#include "model/project/ProjectLocale.h"

#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/EnumWords.h"
#include "platform/DataExchange.h"
#include "platform/LocaleInfo.h"

namespace {

// The longest text read from an edit control showing a list value.
constexpr int kMaxEnumWindowText = 1024;

// Gives 0 for a kind outside the range, which avoids an invalid shift and makes every mask test
// fail for it.
constexpr unsigned KindBit(int kind)
{
    return kind >= 0 && kind <= FieldKind::FileName ? 1u << kind : 0;
}

// Kinds whose values the entry bar steps up and down.
constexpr unsigned kSteppableKinds = KindBit(FieldKind::Flag) | KindBit(FieldKind::Duration) |
                                     KindBit(FieldKind::Cost) | KindBit(FieldKind::Integer) |
                                     KindBit(FieldKind::Number) | KindBit(FieldKind::List) |
                                     KindBit(FieldKind::Percent) | KindBit(FieldKind::Work);
// Kinds a summary calculation (sum, min, max, earliest, latest) applies to.
constexpr unsigned kSummableKinds = KindBit(FieldKind::Cost) | KindBit(FieldKind::Duration) |
                                    KindBit(FieldKind::Work) | KindBit(FieldKind::Number) |
                                    KindBit(FieldKind::Date);

} // namespace

CProjectLocale::CProjectLocale(bool fromLocale) : CLocale(fromLocale) {}

CProjectLocale::~CProjectLocale() = default;

void CProjectLocale::SetDefaults()
{
    CLocale::SetDefaults();
}

void CProjectLocale::Init(LCID locale, bool useUserDefault)
{
    LoadFromLocale(locale, useUserDefault);
}

// Nothing is masked, so a kind must stay below 16 or it would run into the slot. Slot 5
// contributes 80, to which the kind is added.
unsigned CProjectLocale::GetFieldFlags(int id) const
{
    const FieldEntry& entry = FieldEntryOf(id);
    return static_cast<unsigned>(entry.kind) | (static_cast<unsigned>(entry.slot) << 4);
}

QString CProjectLocale::GetFieldName(int id) const
{
    // Names from " (Page Number)" on are written with a "p" in front, which
    // keeps the project's fields apart from the task fields of the same name.
    if (id >= FieldId::PageNumber && IsKnownField(id))
        return QLatin1Char('p') + FieldNameOf(id);
    return FieldNameOf(id);
}

int CProjectLocale::FindFieldNameIndex(const QString& text) const
{
    return FindFieldId(text, FieldRange::FirstTask, FieldRange::Blank, Qt::CaseInsensitive);
}

// A leading small "p" selects the project range alone, with no second try among the task fields.
// Thus "pStart" is looked up as "Start" and gives 245, while plain "Start" gives 35. Case matters
// here: a name beginning with a capital "P" stays in the task range.
int CProjectLocale::FindFieldByName(const QString& xmlName) const
{
    int id = -1;
    if (xmlName.startsWith(QLatin1Char('p')))
        id = FindFieldId(xmlName.mid(1), FieldId::PageNumber, FieldRange::LastProject, Qt::CaseSensitive);
    else
        id = FindFieldId(xmlName, FieldRange::FirstTask, FieldRange::Blank, Qt::CaseSensitive);
    return id >= 0 ? id : FieldRange::Blank;
}

// Languages other than Chinese come back unchanged; only Chinese can be replaced by English.
int CProjectLocale::NormalizeEnumLanguage(int language)
{
    if (language != Lang::Chinese)
        return language;
    const LCID user = LocaleInfo().UserDefaultLocale();
    // The low 16 bits of a locale id hold the language and the bits above them the sort order, so
    // 0x00030404 still matches 0x0404.
    return (user & 0xFFFF) == MakeLcid(Lang::Chinese, 1) ? language : Lang::English;
}

QString CProjectLocale::GetEnumText(int language, int list, int value, int style) const
{
    return EnumWord(NormalizeEnumLanguage(language), list, value, style);
}

bool CProjectLocale::ParseEnumText(int language, int list, const QString& text, int& value) const
{
    return ParseEnumWord(language, list, text, value);
}

// A word shared by several languages is credited to the one that comes earliest in the search
// order.
int CProjectLocale::FindEnumLanguage(int list, const QString& text) const
{
    int value = 0;
    for (int language : EnumLanguageSearchOrder())
        if (ParseEnumText(language, list, text, value))
            return language;
    return 0;
}

int CProjectLocale::GetEnumValueCount(int list) const
{
    return EnumValueCount(list);
}

void CProjectLocale::GetEnumStyleNames(int list, QStringList& names) const
{
    AppendEnumStyleNames(list, names);
}

bool CProjectLocale::ReadEnumFromWindow(const CTextWindow& window, int language, int list, int& value) const
{
    const QString text = ReadWindowText(window, kMaxEnumWindowText);
    return !text.isEmpty() && ParseEnumText(language, list, text, value);
}

// An overshoot lands on the end value and is not carried round. With 5 values, stepping 1 by -3
// gives 4 when wrap is positive and 0 otherwise. A list without values leaves the window alone.
// Since GetEnumText normalizes the language, a Chinese word can be read and its neighbour written
// back in English.
void CProjectLocale::StepFieldValueWindowText(CTextWindow& window, int delta, int language, int list,
                                              int wrap) const
{
    const int count = GetEnumValueCount(list);
    if (count == 0)
        return;
    int value = 0; // an unreadable text steps from the first value
    ReadEnumFromWindow(window, language, list, value);
    // Widened so that no delta overflows.
    long long next = static_cast<long long>(value) + delta;
    if (next < 0)
        next = wrap > 0 ? count - 1 : 0;
    else if (next >= count)
        next = wrap > 0 ? 0 : count - 1;
    window.SetWindowText(GetEnumText(language, list, static_cast<int>(next), EnumStyle::Plain));
}

bool CProjectLocale::IsSteppableType(int kind)
{
    return (KindBit(kind) & kSteppableKinds) != 0;
}

// The id test keeps out the blank field and the project fields after it, whatever their kind.
bool CProjectLocale::IsSummableField(int id) const
{
    return id >= 0 && id < FieldRange::Blank && !HasRule(id, FieldRule::NoSum) &&
           (KindBit(GetFieldType(id)) & kSummableKinds) != 0;
}

// Unknown and calculated fields are locked in every case. In an unlinked project only summaries
// have further locks, whereas in a linked one each kind of task consults its own rule flag.
bool CProjectLocale::IsFieldReadOnly(int id, TaskKind taskKind, bool linked) const
{
    if (!IsKnownField(id) || IsCalculatedField(id))
        return true;
    if (!linked)
        return taskKind == TaskKind::Summary && HasRule(id, FieldRule::RoSum);
    switch (taskKind) {
    case TaskKind::Ordinary:
        return HasRule(id, FieldRule::RoLinkedTask);
    case TaskKind::Summary:
        return HasRule(id, FieldRule::RoLinkedSum);
    case TaskKind::Other:
        // Leaves the switch for the rule below, which thereby also serves a value outside the
        // named kinds.
        break;
    }
    return HasRule(id, FieldRule::RoLinkedOther);
}

// Judged as for an ordinary task in a linked project, so a field that linking locks for such tasks
// fails even while no link exists. The kind test also turns away unknown ids.
bool CProjectLocale::IsSimpleWritableField(int id) const
{
    const int kind = GetFieldType(id);
    if (kind == FieldKind::None || kind == FieldKind::Links)
        return false;
    return !IsFieldReadOnly(id, TaskKind::Ordinary, true) && !HasRule(id, FieldRule::NoSimple);
}

bool CProjectLocale::IsInAllFieldsSet(int id) const
{
    return id >= FieldRange::FirstTask && id <= FieldRange::PageConnector &&
           GetFieldType(id) != FieldKind::None && !HasRule(id, FieldRule::NoAll);
}

int CProjectLocale::AllFieldsSetFormat(int id) const
{
    // Dates in the file's fixed form, the VOK code as stored, the rest plain.
    if (GetFieldType(id) == FieldKind::Date)
        return DateTimeCodes::FileDateTime;
    return id == FieldId::Vok ? FieldStyle::PlainOrEmpty : FieldStyle::Plain;
}

QString CProjectLocale::GetBoxStyleName(int index) const
{
    return BoxStyle::Name(index);
}

CProjectLocale& GetFieldTable()
{
    // The initializer of a local static runs once, on the first call, and other threads wait for
    // it, so no caller sees the catalogue before Init has finished.
    static CProjectLocale& table = []() -> CProjectLocale& {
        static CProjectLocale catalogue;
        catalogue.Init(0, true);
        return catalogue;
    }();
    return table;
}
