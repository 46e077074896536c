/*
 * Supplies the column names, column lists and line-break form for exchanging task data with
 * Microsoft Project, names and lists being fitted to the plan's version. Import and export share
 * one full and one short list, and their full lists differ only in the place of a single column.
 * Names are looked up apart from the lists, and a lookup can answer null where the version or
 * language offers none, so callers must test the result. Nothing but constant tables outlives a
 * call, and the functions need no order among themselves.
 */
#include "msproject/link/ExchangeFields.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/FieldTable.h"
#include "model/format/EnumWords.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "styles/FieldSet.h"

#include <array>

namespace {

struct SLanguageNames
{
    // Compared whole, without splitting off a sublanguage: 7 finds the German row, while 1031
    // matches no row and gets the first one.
    int languageId;
    // Indexed by the number of a LanguageName, so the order here must follow that enum.
    std::array<const char*, 5> names; // UTF-8; null where the language has no name
};

// The first row doubles as the fallback for unlisted languages and must stay first; the order of
// the others is free.
const SLanguageNames kLanguageNames[] = {
    {0, {"Unique ID", "SubprojectFile", "equals", "is greater than", "No Group"}},
    {4, {"專一識別碼", "子專案檔案", "等於", "大於", "沒有群組"}},
    {6, {"Entydigt ID", "Underprojektfil", "er lig med", "er større end", "Ingen gruppe"}},
    {7, {"Einmalige Nr.", "Teilprojektdatei", "Gleich", "Größer", "Ohne Gruppe"}},
    {10, {"Identificador exclusivo", "Archivo de subproyecto", "Igual a", "Mayor que", "Sin agrupar"}},
    {12, {"Nº propre", "Fichier projet externe", "Égal à", "Supérieur à", "Aucun groupe"}},
    {13, {"קוד ייחודי", "קובץ תת פרוייקט", "שווה", "גדול מ-", nullptr}},
    {16, {"ID unica", "File del sottoprogetto", "uguale a", "maggiore di", "nessun raggruppamento"}},
    {17, {"固有 ID", "ｻﾌﾞﾌﾟﾛｼﾞｪｸﾄ ﾌｧｲﾙ", "等しい", "より大きい", "グループなし"}},
    {18, {"고유 ID", "하위 프로젝트 파일", "과(와) 같음", "보다 큼", "그룹화 안함"}},
    {19, {"Unieke ID", "Subprojectbestand", "is gelijk aan", "is groter dan", "Geen Groep"}},
    {20, {"Unik ID", "Delprosjektfil", "er lik", "større enn", "Ingen gruppering"}},
    {22, {"Id exclusiva", "Arquivo de subprojeto", "é igual a", "é maior que", "Nenhum grupo"}},
    {25, {"Уникальный идентификатор", "Файл подпроекта", "равно", "больше", "Нет группировки"}},
    {29, {"Eget ID", "Underprojektfil", "Är lika med", "Är större än", "Ingen grupp"}},
};

const SLanguageNames& NamesOfLanguage(int languageId)
{
    for (const SLanguageNames& row : kLanguageNames) {
        if (row.languageId == languageId)
            return row;
    }
    return kLanguageNames[0];
}

// Columns whose Microsoft Project name is not the catalogue name.
struct SSpecialName
{
    int field;
    const char* name;
};

const SSpecialName kSpecialNames[] = {
    {32, "PercentComplete"}, {33, "PercentWorkComplete"}, {229, "PhysicalPercentComplete"},
    {230, "SVPercent"},      {231, "CVPercent"},          {20, "LevelingDelay"},
};

} // namespace

// Tells two failures apart: an empty string for a value outside the enum, null where the language
// has no word for it. From Project 98 on the two column names are the same in every language,
// while the comparison words and the group name still come from the table.
std::optional<QString> GetLanguageFieldName(LanguageName which, PlanVersion version, int languageId)
{
    // Must come before the table lookup, which uses the value as an array index unchecked.
    if (which < LanguageName::UniqueId || which > LanguageName::NoGroup)
        return QString();
    if (version >= PlanVersion::Project98 && which == LanguageName::UniqueId)
        return QStringLiteral("UniqueID");
    if (version >= PlanVersion::Project98 && which == LanguageName::SubprojectFile)
        return QStringLiteral("SubprojectFile");
    const char* name = NamesOfLanguage(languageId).names[static_cast<size_t>(which)];
    // Reached with language 13 and NoGroup, the one gap in the table.
    if (!name)
        return std::nullopt;
    return QString::fromUtf8(name);
}

// Plans before Project 98 take catalogue names with their spaces; later ones take joined names.
// Null means the column is to be left out, either because the version lacks it or because
// skipFourFields excludes it.
std::optional<QString> ExchangeColumnName(int field, PlanVersion version, bool skipFourFields)
{
    if (version < PlanVersion::Project98) {
        if (field > kLastLegacyTaskField)
            return std::nullopt;
        if (field == FieldId::Subproject)
            return QStringLiteral("Subproject File");
        return FieldNameOf(field);
    }
    // These tests precede the special names, so a field the version lacks gets no name even if it
    // is listed there.
    if ((field == FieldId::Deadline && version < PlanVersion::Project2000) ||
        (field >= FieldId::Status && field <= FieldId::CvPercent && version < PlanVersion::Project2002))
        return std::nullopt;
    if (skipFourFields && (field == FieldId::Confirmed || field == FieldId::UpdateNeeded ||
                           field == FieldId::ResponsePending || field == FieldId::TeamStatusPending))
        return std::nullopt;
    for (const SSpecialName& special : kSpecialNames) {
        if (special.field == field)
            return QString::fromLatin1(special.name);
    }
    // Only spaces go: a catalogue name "Actual Start" would become "ActualStart", and other
    // characters stay. The two fields excepted below keep their spaces.
    QString name = FieldNameOf(field);
    if (field != FieldId::CostRateTable && field != FieldId::ResourceNames)
        name.remove(QLatin1Char(' '));
    return name;
}

namespace {

void AddExchangeField(CFieldSet& set, int field, int format)
{
    set.AddField(field, format, QString(), false);
}

// Both ends are included, and every field number between them joins the list, so renumbering the
// catalogue changes what the ranges below add.
void AddRange(CFieldSet& set, int first, int last, int format)
{
    for (int field = first; field <= last; ++field)
        AddExchangeField(set, field, format);
}

// Builds the list in column order, each version's additions following those of the version before,
// with an early return where an older plan stops. costRateSecond is tested before any version
// check, so it may be true only from Project 98 on; otherwise an older plan would get that column
// too.
void BuildFullList(CFieldSet& set, PlanVersion version, bool costRateSecond)
{
    namespace F = FieldId;
    const int t = FieldStyle::Plain, v = FieldStyle::PlainOrEmpty;
    AddExchangeField(set, F::Id, t);
    if (costRateSecond)
        AddExchangeField(set, F::CostRateTable, t);
    for (const auto& [field, format] :
         std::initializer_list<std::pair<int, int>>{{F::Predecessors, t},       {F::ResourceNames, t},
                                                    {F::Duration, t},           {F::Work, v},
                                                    {F::ConstraintDate, v},     {F::ConstraintType, t},
                                                    {F::BaselineWork, v},       {F::ActualWork, v},
                                                    {F::RemainingWork, v},      {F::Cost, t},
                                                    {F::BaselineCost, t},       {F::ActualCost, t},
                                                    {F::FixedCost, t},          {F::Vok, v},
                                                    {F::Milestone, t},          {F::Priority, t},
                                                    {F::BaselineDuration, v},   {F::ActualDuration, v},
                                                    {F::RemainingDuration, v},  {F::PercentComplete, t},
                                                    {F::PercentWorkComplete, t}})
        AddExchangeField(set, field, format);
    AddRange(set, F::ActualStart, F::BaselineFinish, v);
    // Each of Text1 to Text5 with the start and finish that follow it.
    for (const int start : {F::Text1, F::Text2, F::Text3, F::Text4, F::Text5}) {
        // The offsets 1 and 2 hold only while each text's start and finish are numbered directly
        // after it. The text is always plain, the two dates use the style that allows for empty
        // values.
        AddExchangeField(set, start, t);
        AddExchangeField(set, start + 1, v);
        AddExchangeField(set, start + 2, v);
    }
    AddRange(set, F::Text6, F::Rollup, t);
    AddRange(set, F::Number1, F::Number5, t);
    for (const int field : {F::Stop, F::Resume, F::Duration1, F::Duration2, F::Duration3})
        AddExchangeField(set, field, v);
    AddRange(set, F::Cost1, F::HideBar, t);
    AddExchangeField(set, F::Contact, t);
    if (version < PlanVersion::Project98)
        return;
    AddExchangeField(set, F::EffortDriven, t);
    AddExchangeField(set, F::FixedCostAccrual, t);
    AddRange(set, F::Hyperlink, F::HyperlinkHref, t);
    AddRange(set, F::LevelAssignments, F::Cost10, t);
    AddRange(set, F::Date1, F::Finish10, v);
    AddRange(set, F::Flag11, F::Text30, t);
    // Counterpart of the test near the top: the column is added here when it was not placed
    // second.
    if (!costRateSecond)
        AddExchangeField(set, F::CostRateTable, t);
    if (version < PlanVersion::Project2000)
        return;
    AddExchangeField(set, F::Deadline, v);
    if (version < PlanVersion::Project2002)
        return;
    AddExchangeField(set, F::PhysicalPercentComplete, t);
}

void BuildShortList(CFieldSet& set, PlanVersion version)
{
    for (const int field : {FieldId::Id, FieldId::OutlineLevel, FieldId::Name})
        AddExchangeField(set, field, FieldStyle::Plain);
    // The only column of the short list that depends on the version, and only in its style.
    AddExchangeField(set, FieldId::Type,
                     version < PlanVersion::Project98 ? EnumStyle::Short : EnumStyle::Plain);
}

} // namespace

void BuildImportFieldList(CFieldSet& set, PlanVersion version, bool shortForm)
{
    if (shortForm)
        BuildShortList(set, version);
    else
        BuildFullList(set, version, false);
}

// Asks for the cost rate table as second column just where the version has it; import leaves it in
// its later place.
void BuildExportFieldList(CFieldSet& set, PlanVersion version, bool shortForm)
{
    if (shortForm)
        BuildShortList(set, version);
    else
        BuildFullList(set, version, version >= PlanVersion::Project98);
}

// Completes each lone carriage return with a line feed. CR LF pairs and lone line feeds stay as
// they are, so a second run changes nothing: "a CR b CR LF c" becomes "a CR LF b CR LF c", and CR
// CR LF becomes two full breaks.
void NormaliseLineBreaks(QString& text)
{
    QString result;
    // A lower bound only, since each completed break makes the result one character longer.
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        result += text[i];
        // The end test comes first so that a carriage return closing the text is completed without
        // reading past it.
        if (text[i] == QLatin1Char('\r') && (i + 1 == text.size() || text[i + 1] != QLatin1Char('\n')))
            result += QLatin1Char('\n');
    }
    text = result;
}
