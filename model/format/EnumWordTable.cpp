/*
 * Holds the words of the enumerated value lists as fixed rows, each giving one list's words in one
 * language and style, and hands them out through a single function. The position of a word in its
 * row is the value it stands for, so words must stay in value order: in the German Plain row of
 * list 1, position 4 is "Mittel". WordIndex in EnumWords.cpp copies the rows, when it is
 * constructed, into a map keyed by language, list and style, so the order of the rows has no
 * effect. Writing and reading back then work on that map, not on this table.
 */
#include "model/format/EnumWordTable.h"

#include "platform/LocaleInfo.h"

#include <array>
#include <iterator>

namespace {

using namespace EnumStyle;
// Language number of the rows that serve every language; it must equal kEveryLanguage in
// EnumWords.cpp, from which the fallback key is built. WordIndex::Words looks for the language's
// own row first and turns to the shared one when there is none. German has no Short row for list
// 1, so value 4 in that style comes from the shared row as "500". A language's own row in the same
// list and style would replace the shared row as a whole, not word by word. Asking for language 0
// itself does not select these rows first: WordLanguage turns it into English.
constexpr int All = 0;

using Words = std::array<const char*, 10>;

// The Short words of the constraint types in English; the Chinese, Japanese
// and Korean tables offer them as a third style.
constexpr Words kEnglishConstraintAbbreviations = {"ASAP", "ALAP", "MSO",  "MFO",
                                                   "SNET", "SNLT", "FNET", "FNLT"};

// The Short words of the task types: whether the duration is fixed.
constexpr Words YesNoWords(const char* no, const char* yes)
{
    // The entries stand for values 0, 1 and 2 of list 2, so value 1 ("Fixed Duration" in English)
    // gets the yes word, and values 0 and 2 share the no word. Reading back returns the first
    // match: ParseEnumWord turns the English "Yes" into 1 and "No" into 0, not 2. The Plain words,
    // which list 2 tries first, keep all three values apart. The other seven entries of the array
    // are null; WordIndex does not reach them, because it copies EnumValueCount(2) = 3 words from
    // such a row.
    return {no, yes, no};
}

// clang-format off
constexpr EnumWordRow kRows[] = {
    // Words shared by every language.
    {All, 1, Short, {"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}},
    {All, 4, Plain, {"Flat", "Back Loaded", "Front Loaded", "Double Peak", "Early Peak", "Late Peak", "Bell",
                     "Turtle", "Contour"}},
    {All, 5, Plain, {"A", "B", "C", "D", "E"}},
    {All, 7, Plain, {"InsideAll", "InsideUsed", "OutsideAll", "OutsideUsed"}},
    {All, 8, Plain, {"SummaryTasks", "Tasks"}},

    // English.
    {Lang::English, 0, Plain, {"As Soon As Possible", "As Late As Possible", "Must Start On",
                               "Must Finish On", "Start No Earlier Than", "Start No Later Than",
                               "Finish No Earlier Than", "Finish No Later Than"}},
    {Lang::English, 0, Short, kEnglishConstraintAbbreviations},
    {Lang::English, 1, Plain, {"Lowest", "Very Low", "Lower", "Low", "Medium", "High", "Higher", "Very High",
                               "Highest", "Do Not Level"}},
    {Lang::English, 2, Plain, {"Fixed Units", "Fixed Duration", "Fixed Work"}},
    {Lang::English, 2, Short, YesNoWords("No", "Yes")},
    {Lang::English, 3, Plain, {"Start", "End", "Prorated"}},

    // Danish.
    {Lang::Danish, 0, Plain, {"Så tidligt som muligt", "Så sent som muligt", "Skal starte den",
                              "Skal slutte den", "Start tidligst den", "Start senest den",
                              "Slut tidligst den", "Slut senest den"}},
    {Lang::Danish, 0, Short, {"STM", "SSM", "SKS", "SKSL", "STTI", "STSE", "SLTI", "SLSE"}},
    {Lang::Danish, 1, Plain, {"Lavest", "Meget lav", "Lavere", "Lav", "Middel", "Høj", "Højere",
                              "Meget høj", "Højest", "Udjævn ikke"}},
    {Lang::Danish, 2, Plain, {"Faste enheder", "Fast varighed", "Fast arbejde"}},
    {Lang::Danish, 2, Short, YesNoWords("Nej", "Ja")},
    {Lang::Danish, 3, Plain, {"Start", "Slut", "Fordelt"}},

    // German, with spellings for keyboards without umlauts.
    {Lang::German, 0, Plain, {"So früh wie möglich", "So spät wie möglich", "Muss anfangen am",
                              "Muss enden am", "Anfang nicht früher als", "Anfang nicht später als",
                              "Ende nicht früher als", "Ende nicht später als"}},
    {Lang::German, 0, Short, {"SFWM", "SSWM", "MAA", "MEA", "ANFA", "ANSA", "ENFA", "ENSA"}},
    {Lang::German, 0, Further, {"So frueh wie moeglich", "So spaet wie moeglich", "", "",
                                "Anfang nicht frueher als", "Anfang nicht spaeter als",
                                "Ende nicht frueher als", "Ende nicht spaeter als"}},
    {Lang::German, 1, Plain, {"Niedrigste", "Sehr niedrig", "Niedriger", "Niedrig", "Mittel", "Hoch", "Höher",
                              "Sehr hoch", "Höchste", "Nicht abgleichen"}},
    {Lang::German, 1, Further, {"", "", "", "", "", "", "Hoeher", "", "Hoechste", ""}},
    {Lang::German, 2, Plain, {"Feste Einheiten", "Feste Dauer", "Feste Arbeit"}},
    {Lang::German, 2, Short, YesNoWords("Nein", "Ja")},
    {Lang::German, 3, Plain, {"Anfang", "Ende", "Anteilig"}},

    // Spanish.
    {Lang::Spanish, 0, Plain, {"Lo antes posible", "Lo más tarde posible", "Debe comenzar el",
                               "Debe finalizar el", "No comenzar antes del", "No comenzar después del",
                               "No finalizar antes del", "No finalizar después del"}},
    {Lang::Spanish, 0, Short, {"LAP", "LMTP", "DCE", "DFE", "NCAD", "NCDD", "NFAD", "NFDD"}},
    {Lang::Spanish, 1, Plain, {"Mínima", "Muy baja", "Más baja", "Baja", "Media", "Alta", "Más alta",
                               "Muy alta", "Máxima", "No redistribuir"}},
    {Lang::Spanish, 2, Plain, {"Unidades fijas", "Duración fija", "Trabajo fijo"}},
    {Lang::Spanish, 2, Short, YesNoWords("No", "Sí")},
    {Lang::Spanish, 3, Plain, {"Comienzo", "Fin", "Prorrateo"}},

    // French.
    {Lang::French, 0, Plain, {"Dès que possible", "Le plus tard possible", "Doit commencer le",
                              "Doit finir le", "Début au plus tôt le", "Début au plus tard le",
                              "Fin au plus tôt le", "Fin au plus tard le"}},
    {Lang::French, 0, Short, {"DQP", "PTP", "DCL", "DFL", "DPTO", "DPTA", "FPTO", "FPTA"}},
    {Lang::French, 1, Plain, {"La plus basse", "Très basse", "Plus basse", "Basse", "Moyenne", "Haute",
                              "Plus haute", "Très haute", "La plus haute", "Ne pas niveler"}},
    {Lang::French, 2, Plain, {"Capacité fixe", "Durée fixe", "Travail fixe"}},
    {Lang::French, 2, Short, YesNoWords("Non", "Oui")},
    {Lang::French, 3, Plain, {"Début", "Fin", "Proportionnel"}},

    // Hebrew; the English words are read as well.
    {Lang::Hebrew, 0, Plain, {"מוקדם ככל האפשר", "מאוחר ככל האפשר", "חייב להתחיל ב", "חייב להסתיים ב",
                              "התחלה לא לפני", "התחלה לא אחרי", "סיום לא לפני", "סיום לא אחרי"}},
    {Lang::Hebrew, 0, Short, {"מכה", "מאכה", "חלה", "חלס", "הלל", "הלא", "סלל", "סלא"}},
    {Lang::Hebrew, 0, Further, kEnglishConstraintAbbreviations},
    {Lang::Hebrew, 1, Plain, {"הנמוכה ביותר", "נמוכה מאוד", "נמוכה יותר", "נמוכה", "בינונית", "גבוהה",
                              "גבוהה יותר", "גבוהה מאוד", "הגבוהה ביותר", "אל תאזן"}},
    {Lang::Hebrew, 1, Further, {"Lowest", "Very Low", "Lower", "Low", "Medium", "High", "Higher", "Very High",
                                "Highest", "Do Not Level"}},
    {Lang::Hebrew, 2, Plain, {"יחידות קבועות", "משך קבוע", "עבודה קבועה"}},
    {Lang::Hebrew, 2, Short, YesNoWords("לא", "כן")},
    {Lang::Hebrew, 3, Plain, {"התחלה", "סיום", "יחסי"}},

    // Italian.
    {Lang::Italian, 0, Plain, {"Il più presto possibile", "Il più tardi possibile", "Deve iniziare il",
                               "Deve finire il", "Iniziare non prima del", "Iniziare non oltre il",
                               "Finire non prima del", "Finire non oltre il"}},
    {Lang::Italian, 0, Short, {"PPP", "PTP", "DII", "DFI", "INPD", "INOI", "FNPD", "FNOI"}},
    {Lang::Italian, 1, Plain, {"Minima", "Molto bassa", "Più bassa", "Bassa", "Media", "Alta", "Più alta",
                               "Molto alta", "Massima", "Non livellare"}},
    {Lang::Italian, 2, Plain, {"Unità fisse", "Durata fissa", "Lavoro fisso"}},
    {Lang::Italian, 2, Short, YesNoWords("No", "Sì")},
    {Lang::Italian, 3, Plain, {"Inizio", "Fine", "Ripartito"}},

    // Japanese; the English abbreviations are a third style.
    {Lang::Japanese, 0, Plain, {"できるだけ早く", "できるだけ遅く", "指定日に開始", "指定日に終了",
                                "指定日以後に開始", "指定日までに開始", "指定日以後に終了", "指定日までに終了"}},
    {Lang::Japanese, 0, Short, {"早く", "遅く", "開始日", "終了日", "以後開始", "までに開始", "以後終了",
                                "までに終了"}},
    {Lang::Japanese, 0, Third, kEnglishConstraintAbbreviations},
    {Lang::Japanese, 1, Plain, {"最低", "非常に低い", "より低い", "低", "中", "高", "より高い", "非常に高い",
                                "最高", "平準化しない"}},
    {Lang::Japanese, 2, Plain, {"単位数固定", "期間固定", "作業時間固定"}},
    {Lang::Japanese, 2, Short, YesNoWords("いいえ", "はい")},
    {Lang::Japanese, 3, Plain, {"開始時", "終了時", "比例配分"}},

    // Korean; the English abbreviations are a third style.
    {Lang::Korean, 0, Plain, {"가능한 한 빨리", "가능한 한 늦게", "시작 날짜 고정", "완료 날짜 고정",
                              "이후에 시작", "이전에 시작", "이후에 완료", "이전에 완료"}},
    {Lang::Korean, 0, Short, {"빨리", "늦게", "시작 고정", "완료 고정", "시작 이후", "시작 이전", "완료 이후",
                              "완료 이전"}},
    {Lang::Korean, 0, Third, kEnglishConstraintAbbreviations},
    {Lang::Korean, 1, Plain, {"가장 낮음", "매우 낮음", "더 낮음", "낮음", "보통", "높음", "더 높음",
                              "매우 높음", "가장 높음", "평준화 안 함"}},
    {Lang::Korean, 2, Plain, {"단위 고정", "기간 고정", "작업 고정"}},
    {Lang::Korean, 2, Short, YesNoWords("아니요", "예")},
    {Lang::Korean, 3, Plain, {"시작", "종료", "비례 배분"}},

    // Dutch.
    {Lang::Dutch, 0, Plain, {"Zo snel mogelijk", "Zo laat mogelijk", "Moet beginnen op",
                             "Moet eindigen op", "Niet eerder beginnen dan", "Niet later beginnen dan",
                             "Niet eerder eindigen dan", "Niet later eindigen dan"}},
    {Lang::Dutch, 0, Short, {"ZSM", "ZLM", "MBO", "MEO", "NEBD", "NLBD", "NEED", "NLED"}},
    {Lang::Dutch, 1, Plain, {"Laagste", "Zeer laag", "Lager", "Laag", "Normaal", "Hoog", "Hoger", "Zeer hoog",
                             "Hoogste", "Niet herverdelen"}},
    {Lang::Dutch, 2, Plain, {"Vaste eenheden", "Vaste duur", "Vaste hoeveelheid werk"}},
    {Lang::Dutch, 2, Short, YesNoWords("Nee", "Ja")},
    {Lang::Dutch, 3, Plain, {"Begin", "Einde", "Naar rato"}},

    // Norwegian.
    {Lang::Norwegian, 0, Plain, {"Så snart som mulig", "Så sent som mulig", "Må starte", "Må avsluttes",
                                 "Start tidligst", "Start senest", "Avslutt tidligst", "Avslutt senest"}},
    {Lang::Norwegian, 0, Short, {"SSSM", "SSM", "MS", "MA", "STT", "STS", "AVT", "AVS"}},
    {Lang::Norwegian, 1, Plain, {"Lavest", "Svært lav", "Lavere", "Lav", "Middels", "Høy", "Høyere",
                                 "Svært høy", "Høyest", "Ikke utjevn"}},
    {Lang::Norwegian, 2, Plain, {"Faste enheter", "Fast varighet", "Fast arbeid"}},
    {Lang::Norwegian, 2, Short, YesNoWords("Nei", "Ja")},
    {Lang::Norwegian, 3, Plain, {"Start", "Slutt", "Fordelt"}},

    // Portuguese.
    {Lang::Portuguese, 0, Plain, {"O mais breve possível", "O mais tarde possível", "Deve iniciar em",
                                  "Deve terminar em", "Não iniciar antes de", "Não iniciar depois de",
                                  "Não terminar antes de", "Não terminar depois de"}},
    {Lang::Portuguese, 0, Short, {"OMBP", "OMTP", "DIE", "DTE", "NIAD", "NIDD", "NTAD", "NTDD"}},
    {Lang::Portuguese, 1, Plain, {"Mínima", "Muito baixa", "Mais baixa", "Baixa", "Média", "Alta",
                                  "Mais alta", "Muito alta", "Máxima", "Não redistribuir"}},
    {Lang::Portuguese, 2, Plain, {"Unidades fixas", "Duração fixa", "Trabalho fixo"}},
    {Lang::Portuguese, 2, Short, YesNoWords("Não", "Sim")},
    {Lang::Portuguese, 3, Plain, {"Início", "Fim", "Rateado"}},

    // Russian.
    {Lang::Russian, 0, Plain, {"Как можно раньше", "Как можно позже", "Фиксированное начало",
                               "Фиксированное окончание", "Начало не ранее", "Начало не позднее",
                               "Окончание не ранее", "Окончание не позднее"}},
    {Lang::Russian, 0, Short, {"КМР", "КМП", "ФН", "ФО", "НнР", "НнП", "ОнР", "ОнП"}},
    {Lang::Russian, 1, Plain, {"Самый низкий", "Очень низкий", "Ниже среднего", "Низкий", "Средний",
                               "Высокий", "Выше среднего", "Очень высокий", "Самый высокий",
                               "Не выравнивать"}},
    {Lang::Russian, 2, Plain, {"Фиксированный объем ресурсов", "Фиксированная длительность",
                               "Фиксированный объем работ"}},
    {Lang::Russian, 2, Short, YesNoWords("Нет", "Да")},
    {Lang::Russian, 3, Plain, {"В начале", "В конце", "Пропорционально"}},

    // Swedish.
    {Lang::Swedish, 0, Plain, {"Så snart som möjligt", "Så sent som möjligt", "Måste starta",
                               "Måste avslutas", "Starta tidigast", "Starta senast", "Avsluta tidigast",
                               "Avsluta senast"}},
    {Lang::Swedish, 0, Short, {"SSNM", "SSEM", "MS", "MA", "STT", "STS", "AVT", "AVS"}},
    {Lang::Swedish, 1, Plain, {"Lägst", "Mycket låg", "Lägre", "Låg", "Medel", "Hög", "Högre", "Mycket hög",
                               "Högst", "Utjämna inte"}},
    {Lang::Swedish, 2, Plain, {"Fasta enheter", "Fast varaktighet", "Fast arbete"}},
    {Lang::Swedish, 2, Short, YesNoWords("Nej", "Ja")},
    {Lang::Swedish, 3, Plain, {"Start", "Slut", "Fördelat"}},

    // Chinese (traditional); the English abbreviations are a third style.
    {Lang::Chinese, 0, Plain, {"越早越好", "越晚越好", "必須開始於", "必須完成於", "不得早於開始",
                               "不得晚於開始", "不得早於完成", "不得晚於完成"}},
    {Lang::Chinese, 0, Short, {"越早", "越晚", "必須開始", "必須完成", "不早於開始", "不晚於開始",
                               "不早於完成", "不晚於完成"}},
    {Lang::Chinese, 0, Third, kEnglishConstraintAbbreviations},
    {Lang::Chinese, 1, Plain, {"最低", "非常低", "較低", "低", "中", "高", "較高", "非常高", "最高",
                               "不調配"}},
    {Lang::Chinese, 2, Plain, {"固定單位", "固定工期", "固定工時"}},
    {Lang::Chinese, 2, Short, YesNoWords("否", "是")},
    {Lang::Chinese, 3, Plain, {"開始", "結束", "按比例"}},
};
// clang-format on

} // namespace

// A language, list and style may have one row at most. WordIndex appends a row's words to the list
// under its key, so a second row for the same key in list 0 would land at positions 8 to 15, and
// ParseEnumWord could return a value the list does not have. A new language needs Plain rows for
// lists 0 to 3: once one row names it, WordLanguage stops substituting English, and EnumWord gives
// the empty text where neither an own nor a shared row exists. Its Short rows may be left out,
// since EnumWord then falls back to Plain.
const EnumWordRow* EnumWordRows(int& count)
{
    // The count follows from the array, so adding or removing a row needs no other change here;
    // the cast turns the size_t of std::size into the int that WordIndex loops with. The number of
    // words taken from a row is decided elsewhere, by kValueCounts in EnumWords.cpp, and a longer
    // list must be raised there too. A row has room for ten words, which list 1 fills; an eleventh
    // value would need a wider array in EnumWordRow. A row for list 6, whose count is 0, would
    // enter the index without words.
    count = static_cast<int>(std::size(kRows));
    // Points at the first row of a constant array that lives as long as the program, so the caller
    // may keep the pointer and must not free it. The table is constexpr and therefore complete
    // before dynamic initialization runs, so an index built early in start-up still sees every
    // row. The strings must reach the program as UTF-8, because WordIndex converts them with
    // QString::fromUtf8; in another encoding, words such as "Höher" would no longer match typed
    // text. Null and "" both become empty text there, and ParseEnumWord skips those, so the gaps
    // in the German Further rows match nothing.
    return kRows;
}
