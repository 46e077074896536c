/*
 * Holds the per-language words for durations, yes/no answers and link types, and looks them up by
 * language id. Most lookups go through Find, which scans a table and falls back to a default
 * entry, so English must stay the first row of the tables whose row 0 is that default. Special
 * unit words come back as a run of neighbouring rows, and the yes-word table is searched the other
 * way, from word to language. Everything is constant data with static lifetime, so the returned
 * references, pointers and spans stay valid.
 */
#include "model/format/NumberFormatTables.h"

#include "platform/LocaleInfo.h"

#include <QString>

#include <iterator>

namespace {

// Row 0 is the fallback of LanguageWordsFor, so English must stay first. The four link codes keep
// the order FF, FS, SF, SS in each row: index 1 is "FS" in English and "EA" in German. Only
// English has a second yes/no pair that differs from the first.
const SLanguageWords kLanguageWords[] = {
    {Lang::English, true, {u"e", u"e", u"e"}, u"yes", u"no", u"true", u"false", {u"FF", u"FS", u"SF", u"SS"}},
    {Lang::German, true, {u"f", u"f", u"f"}, u"ja", u"nein", u"ja", u"nein", {u"EE", u"EA", u"AE", u"AA"}},
    {Lang::French, false, {u"é", u"e", u"éc"}, u"oui", u"non", u"oui", u"non", {u"FF", u"FD", u"DF", u"DD"}},
    {Lang::Spanish, false, {u"t", u"t", u"t"}, u"sí", u"no", u"sí", u"no", {u"FF", u"FC", u"CF", u"CC"}},
    {Lang::Portuguese, false, {u"d", u"d", u"d"}, u"sim", u"não", u"sim", u"não", {u"TT", u"TI", u"IT", u"II"}},
    {Lang::Italian, false, {u"t", u"t", u"t."}, u"sì", u"no", u"sì", u"no", {u"FF", u"FI", u"IF", u"II"}},
    {Lang::Dutch, true, {u"v", u"v", u"v"}, u"ja", u"nee", u"ja", u"nee", {u"GE", u"BE", u"EB", u"GB"}},
    {Lang::Danish, true, {u"f", u"s", u"f."}, u"ja", u"nej", u"ja", u"nej", {u"AA", u"AS", u"SA", u"SS"}},
    {Lang::Norwegian, true, {u"u", u"u", u"u"}, u"ja", u"nei", u"ja", u"nei", {u"AA", u"AS", u"SA", u"SS"}},
    {Lang::Swedish, true, {u"t", u"t", u"t"}, u"ja", u"nej", u"ja", u"nej", {u"AA", u"AS", u"SA", u"SS"}},
    {Lang::Hebrew, true, {u"e", u"ק", u"-ק"}, u"כן", u"לא", u"כן", u"לא", {u"סס", u"סה", u"הס", u"הה"}},
    {Lang::Russian, true, {u"а", u"а", u"а"}, u"Да", u"Нет", u"Да", u"Нет", {u"ОН", u"ОО", u"НО", u"НН"}},
    {Lang::Japanese, true, {u"継続", u"e", u"継続"}, u"はい", u"いいえ", u"はい", u"いいえ", {u"FF", u"FS", u"SF", u"SS"}},
    {Lang::Korean, true, {u"연속", u"e", u"연속"}, u"예", u"아니오", u"예", u"아니오", {u"FF", u"FS", u"SF", u"SS"}},
    {Lang::Chinese, true, {u"e", u"e", u"e"}, u"是", u"否", u"是", u"否", {u"FF", u"FS", u"SF", u"SS"}},
};

// Unit words, one row per unit and language; languages share the English rows.
const SUnitForms kEnMinute{{u"m", u"min", u"mins", u"minute", u"minutes"}};
// The columns run from the letter through the short singular and plural to the full singular and
// plural. Code indexes them by position, so a word must not be moved to another column.
const SUnitForms kEnHour{{u"h", u"hr", u"hrs", u"hour", u"hours"}};
const SUnitForms kEnDay{{u"d", u"dy", u"dys", u"day", u"days"}};
const SUnitForms kEnWeek{{u"w", u"wk", u"wks", u"week", u"weeks"}};
const SUnitForms kEnMonth{{u"mo", u"mon", u"mons", u"month", u"months"}};

// German tells month from minute by "M" against "min", and the special word table adds an
// exact-case entry for "M".
const SUnitForms kDeMinute{{u"min", u"Min.", u"Min.", u"Minute", u"Minuten"}};
const SUnitForms kDeHour{{u"h", u"Std.", u"Std.", u"Stunde", u"Stunden"}};
const SUnitForms kDeDay{{u"t", u"Tag", u"Tage", u"Tag", u"Tage"}};
const SUnitForms kDeWeek{{u"W", u"Woche", u"Wochen", u"Woche", u"Wochen"}};
const SUnitForms kDeMonth{{u"M", u"Monat", u"Monate", u"Monat", u"Monate"}};

const SUnitForms kFrMinute{{u"m", u"min", u"min", u"minute", u"minutes"}};
const SUnitForms kFrHour{{u"h", u"hr", u"hr", u"heure", u"heures"}};
const SUnitForms kFrDay{{u"j", u"jr", u"jrs", u"jour", u"jours"}};
const SUnitForms kFrWeek{{u"s", u"sm", u"sms", u"semaine", u"semaines"}};
// The month letter form is "ms", since "m" already stands for minutes.
const SUnitForms kFrMonth{{u"ms", u"ms", u"ms", u"mois", u"mois"}};

const SUnitForms kEsMinute{{u"m", u"min", u"mins", u"minuto", u"minutos"}};
const SUnitForms kEsHour{{u"h", u"hr", u"hrs", u"hora", u"horas"}};
const SUnitForms kEsDay{{u"d", u"dí", u"dís", u"día", u"días"}};
const SUnitForms kEsWeek{{u"s", u"sem", u"sems", u"semana", u"semanas"}};
const SUnitForms kEsMonth{{u"me", u"ms", u"mss", u"mes", u"meses"}};

// Portuguese has rows of its own only for day and month. Its minute, hour and week come from the
// Spanish rows, so an edit to those changes both languages.
const SUnitForms kPtDay{{u"d", u"di", u"dis", u"dia", u"dias"}};
const SUnitForms kPtMonth{{u"mê", u"mês", u"meses", u"mês", u"mêses"}};

const SUnitForms kItMinute{{u"m", u"m.", u"m.", u"minuto", u"minuti"}};
const SUnitForms kItHour{{u"h", u"h.", u"h.", u"ora", u"ore"}};
const SUnitForms kItDay{{u"g", u"g.", u"g.", u"giorno", u"giorni"}};
const SUnitForms kItWeek{{u"s", u"sett.", u"sett.", u"settimana", u"settimane"}};
const SUnitForms kItMonth{{u"me", u"me.", u"me.", u"mese", u"mesi"}};

const SUnitForms kNlMinute{{u"m", u"min", u"min", u"minuut", u"minuten"}};
const SUnitForms kNlHour{{u"h", u"hr", u"hrn", u"uur", u"uren"}};
const SUnitForms kNlDay{{u"d", u"dg", u"dgn", u"dag", u"dagen"}};
const SUnitForms kNlWeek{{u"w", u"wk", u"wkn", u"week", u"weken"}};
const SUnitForms kNlMonth{{u"ma", u"mnd", u"mndn", u"maand", u"maanden"}};

const SUnitForms kDaMinute{{u"m", u"min.", u"min.", u"minut", u"minutter"}};
// "t" is the hour here but the day in German, so a letter has a meaning only together with its
// language.
const SUnitForms kDaHour{{u"t", u"tim.", u"tim.", u"time", u"timer"}};
const SUnitForms kDaDay{{u"d", u"dg.", u"dge.", u"dag", u"dage"}};
const SUnitForms kDaWeek{{u"u", u"uge", u"uger", u"uge", u"uger"}};
const SUnitForms kDaMonth{{u"md", u"md.", u"mdr.", u"måned", u"måneder"}};

const SUnitForms kNoMinute{{u"m", u"min", u"minr", u"minutt", u"minuttter"}};
const SUnitForms kNoHour{{u"t", u"tm", u"tmr", u"time", u"timer"}};
const SUnitForms kNoDay{{u"d", u"dg", u"dgr", u"dag", u"dager"}};
const SUnitForms kNoWeek{{u"u", u"uk", u"ukr", u"uke", u"uker"}};
const SUnitForms kNoMonth{{u"MN", u"mnd", u"mndr", u"måned", u"måneder"}};

const SUnitForms kSvMinute{{u"m", u"min", u"min", u"minut", u"minuter"}};
const SUnitForms kSvHour{{u"t", u"tim", u"tim", u"timma", u"timmar"}};
const SUnitForms kSvDay{{u"d", u"dag", u"dagar.", u"dag", u"dagar"}};
const SUnitForms kSvWeek{{u"v", u"vecka", u"veckor", u"vecka", u"veckor"}};
const SUnitForms kSvMonth{{u"mån", u"månad", u"månader", u"månad", u"månader"}};

// Only the full forms of the Hebrew week are native; its letter and short forms repeat the English
// ones, and the other units use the English rows directly.
const SUnitForms kHeWeek{{u"w", u"wk", u"wks", u"שבוע", u"שבועות"}};

const SUnitForms kRuMinute{{u"м", u"мин", u"мин", u"минута", u"минут"}};
const SUnitForms kRuHour{{u"ч", u"час", u"часов", u"ч", u"ч"}};
const SUnitForms kRuDay{{u"д", u"дн", u"дн", u"день", u"дней"}};
const SUnitForms kRuWeek{{u"н", u"нед", u"нед", u"неделя", u"недель"}};
const SUnitForms kRuMonth{{u"мес", u"месяц", u"месяцев", u"мес", u"мес"}};

// The full form is the working month. The elapsed month has its own word, "月", set in
// kDurationQuirks for writing and in kSpecialUnitWords for reading; the three must agree.
const SUnitForms kZhMonth{{u"mo", u"mon", u"mons", u"工作月", u"工作月"}};

// The column equals the working unit code, 0 minutes to 4 months. English comes first as the
// fallback, which Japanese and Korean use because they have no row; their native words are in
// kNativeUnitWords.
const SLanguageUnits kUnitWords[] = {
    {Lang::English, {&kEnMinute, &kEnHour, &kEnDay, &kEnWeek, &kEnMonth}},
    {Lang::German, {&kDeMinute, &kDeHour, &kDeDay, &kDeWeek, &kDeMonth}},
    {Lang::French, {&kFrMinute, &kFrHour, &kFrDay, &kFrWeek, &kFrMonth}},
    {Lang::Spanish, {&kEsMinute, &kEsHour, &kEsDay, &kEsWeek, &kEsMonth}},
    {Lang::Portuguese, {&kEsMinute, &kEsHour, &kPtDay, &kEsWeek, &kPtMonth}},
    {Lang::Italian, {&kItMinute, &kItHour, &kItDay, &kItWeek, &kItMonth}},
    {Lang::Dutch, {&kNlMinute, &kNlHour, &kNlDay, &kNlWeek, &kNlMonth}},
    {Lang::Danish, {&kDaMinute, &kDaHour, &kDaDay, &kDaWeek, &kDaMonth}},
    {Lang::Norwegian, {&kNoMinute, &kNoHour, &kNoDay, &kNoWeek, &kNoMonth}},
    {Lang::Swedish, {&kSvMinute, &kSvHour, &kSvDay, &kSvWeek, &kSvMonth}},
    {Lang::Hebrew, {&kEnMinute, &kEnHour, &kEnDay, &kHeWeek, &kEnMonth}},
    {Lang::Russian, {&kRuMinute, &kRuHour, &kRuDay, &kRuWeek, &kRuMonth}},
    {Lang::Chinese, {&kEnMinute, &kEnHour, &kEnDay, &kEnWeek, &kZhMonth}},
};

// Find returns a reference to this object, so it needs static lifetime. Its language is 0, not the
// language asked for.
const SDurationQuirks kNoQuirks{0, 0, 0, false, nullptr, nullptr, false};
// The two numbers index SLanguageWords::marks. Japanese has 1 and 0, so the letter and short
// styles take marks[1], "e", while the full style takes marks[0], "継続".
const SDurationQuirks kDurationQuirks[] = {
    {Lang::Japanese, 1, 0, false, nullptr, nullptr, false},
    {Lang::Korean, 1, 0, false, nullptr, nullptr, false},
    {Lang::Dutch, 0, 0, true, nullptr, nullptr, false},
    {Lang::Portuguese, 0, 0, false, u"me", nullptr, false},
    {Lang::Chinese, 0, 0, false, nullptr, u"月", false},
    {Lang::Hebrew, 0, 0, false, nullptr, nullptr, true},
};

const struct {
    int language;
    // Indexed by working unit code 0-4. The array has no terminator, so a caller must subtract the
    // elapsed offset of 6 and stay in range.
    const char16_t* words[5];
} kNativeUnitWords[] = {
    {Lang::Japanese, {u"分", u"時間", u"日", u"週間", u"月"}},
    {Lang::Korean, {u"분", u"시간", u"일", u"주", u"달"}},
};

// Rows of one language must be adjacent, because SpecialUnitWordsFor returns a single run and a
// row placed apart would not be found. Units are packed duration codes: for Chinese, "month" gives
// 4, the working month, and "emonth" gives 10, the elapsed month (4 + 6).
const SSpecialUnitWord kSpecialUnitWords[] = {
    {Lang::German, u"M", 4, EUnitWordMatch::ExactCase},
    {Lang::Danish, u"ti.", 1, EUnitWordMatch::PrefixNoCase},
    {Lang::Chinese, u"month", 4, EUnitWordMatch::ExactNoCase},
    {Lang::Chinese, u"months", 4, EUnitWordMatch::ExactNoCase},
    {Lang::Chinese, u"emonth", 10, EUnitWordMatch::ExactNoCase},
    {Lang::Chinese, u"emonths", 10, EUnitWordMatch::ExactNoCase},
    {Lang::Chinese, u"=D4+eh", 7, EUnitWordMatch::ExactCase},
    {Lang::Chinese, u"月", 10, EUnitWordMatch::ExactCase},
};

// These samples are typed by hand, not built from the unit rows, so a changed unit word must be
// changed here too. Dutch, Hebrew and Chinese have no row and show the English names.
const struct {
    int language;
    const char16_t* names[3];
} kDurationStyleNames[] = {
    {Lang::English, {u"m,h,d,w...", u"mins,hrs,dys,wks...", u"minutes,hours,days,weeks..."}},
    {Lang::French, {u"m,h,j,s...", u"min,hr,jrs,sms...", u"minutes,heures,jours,semaines..."}},
    {Lang::Spanish, {u"m,h,d,s...", u"mins,hrs,dís,sems...", u"minutos,horas,días,semanas..."}},
    {Lang::Portuguese, {u"m,h,d,s...", u"mins,hrs,dis,sems...", u"minutos,horas,dias,semanas..."}},
    {Lang::Italian, {u"m,h,g,s...", u"m.,h.,g.,sett. ...", u"minuti,ore,giorni,settimane..."}},
    {Lang::German, {u"min,h,t,W...", u"Min.,Std.,Tage,Wochen...", u"Minuten,Stunden,Tage,Wochen..."}},
    {Lang::Norwegian, {u"m,t,d,u...", u"minr,tmr,dgr,ukr...", u"minutter,timer,dager,uker..."}},
    {Lang::Danish, {u"m,t,d,u...", u"min,time,dge,uger...", u"minutter,timer,dage,uger..."}},
    {Lang::Swedish, {u"m,t,d,v...", u"min,tim,dagar,veckor...", u"minuter,timmar,dagar,veckor..."}},
    {Lang::Japanese, {u"m,h,d,w...", u"mins,hrs,dys,wks...", u"分,時間,日,週間..."}},
    {Lang::Korean, {u"m,h,d,w...", u"mins,hrs,dys,wks...", u"분,시간,일,주..."}},
    {Lang::Russian, {u"м,ч,д,н...", u"мин,часов,дн,нед...", u"минут,ч,дней,недель..."}},
};

// A word can name only one language. "ja" is also the Dutch, Danish, Norwegian and Swedish yes
// word in kLanguageWords, but here it gives German. Spanish "sí" and Italian "sì" stay apart
// because the comparison ignores case, not accents.
const struct {
    const char16_t* word;
    int language;
} kYesWordLanguages[] = {
    {u"yes", Lang::English}, {u"oui", Lang::French},  {u"sí", Lang::Spanish},   {u"sim", Lang::Portuguese},
    {u"sì", Lang::Italian},  {u"ja", Lang::German},   {u"כן", Lang::Hebrew},    {u"はい", Lang::Japanese},
    {u"예", Lang::Korean},   {u"是", Lang::Chinese},  {u"Да", Lang::Russian},
};

// The entry of a language in a table keyed by `language`, or the fallback.
template <class Table, class Entry>
const Entry& Find(const Table& table, int language, const Entry& fallback)
{
    // The first matching row wins, so a second row for the same language would have no effect.
    for (const auto& entry : table)
        if (entry.language == language)
            return entry;
    return fallback;
}

} // namespace

const SLanguageWords& LanguageWordsFor(int language)
{
    return Find(kLanguageWords, language, kLanguageWords[0]);
}

const SLanguageUnits& UnitWordsFor(int language)
{
    return Find(kUnitWords, language, kUnitWords[0]);
}

const SDurationQuirks& DurationQuirksFor(int language)
{
    return Find(kDurationQuirks, language, kNoQuirks);
}

// Returns null instead of English words for a language without a row, so callers must test the
// result before indexing it.
const char16_t* const* NativeUnitWordsFor(int language)
{
    for (const auto& entry : kNativeUnitWords)
        if (entry.language == language)
            return entry.words;
    return nullptr;
}

std::span<const SSpecialUnitWord> SpecialUnitWordsFor(int language)
{
    // Skips to the first row of the language, then to the end of its run. Chinese passes the
    // German and Danish rows and gets six entries; a language without rows leaves both pointers at
    // the end, which makes an empty span. The end test must come before each dereference.
    const auto* first = std::begin(kSpecialUnitWords);
    while (first != std::end(kSpecialUnitWords) && first->language != language)
        ++first;
    const auto* last = first;
    while (last != std::end(kSpecialUnitWords) && last->language == language)
        ++last;
    return {first, last};
}

// The result points to exactly three names, so only styles 0-2 may be used as an index.
const char16_t* const* DurationStyleNamesFor(int language)
{
    return Find(kDurationStyleNames, language, kDurationStyleNames[0]).names;
}

int LanguageOfYesWord(QStringView word)
{
    // The whole word must match and nothing is trimmed: "JA" gives German, while "ja" with a blank
    // beside it gives 0.
    for (const auto& entry : kYesWordLanguages)
        if (word.compare(QStringView(entry.word), Qt::CaseInsensitive) == 0)
            return entry.language;
    return 0;
}
