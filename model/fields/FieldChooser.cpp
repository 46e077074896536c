/*
 * Builds the entries of a field chooser from a range of field ids and a set of filters.
 * FillFieldCombo skips ids without a type or refused by PassesFilters, sorts plain titles straight
 * into the list and sets titles ending in a digit aside. InsertNumbered then puts those behind
 * their base titles, so it has to run after the plain ones are in. CreateFieldCombo does the same
 * fill and keeps just the ids.
 */
#include "model/fields/FieldChooser.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectLocale.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kPageAndDocumentRange = 2;
// Item data of the hidden entry that stands for a numbered family's base.
constexpr int kPlaceholder = -10;

bool IsOneOf(int field, std::initializer_list<int> fields)
{
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

bool IsHyperlinkField(int field)
{
    // Relies on the hyperlink fields having consecutive ids.
    return field >= FieldId::Hyperlink && field <= FieldId::HyperlinkHref;
}

// Whether the filters that are on let a field of that kind through.
bool PassesFilters(int field, int kind, const SFieldChooserOptions& options)
{
    using namespace FieldId;
    const bool text = kind == FieldKind::Text;
    // Filters add up: with several on, a field must pass each of them.
    if (options.textOnly && (!(text || field == FieldRange::Blank) ||
                             IsOneOf(field, {OutlineNumber, Name, Project, Subproject, Vok})))
        return false;
    if (options.identifier && (!(text || field == Id || field == UniqueId) ||
                               IsOneOf(field, {Project, Subproject, Contact}) || IsHyperlinkField(field)))
        return false;
    if (options.resource &&
        (!(text || IsOneOf(field, {FieldRange::Blank, ResourceNames, ResourceInitials, ResourceGroup})) ||
         IsOneOf(field, {OutlineNumber, Name, Project, Subproject, Contact, Vok}) || IsHyperlinkField(field)))
        return false;
    // Besides the listed fields, two id ranges are refused: Date1 to Date10 and early start to
    // late finish.
    if (options.date && (kind != FieldKind::Date ||
                         IsOneOf(field, {ConstraintDate, Created, PreleveledStart, PreleveledFinish, Resume,
                                         Stop, ResumeNoEarlierThan}) ||
                         (field >= Date1 && field <= Date10) || (field >= EarlyStart && field <= LateFinish)))
        return false;
    return true;
}

// A sorted combo box: a new entry goes after the entries it does not sort before.
void AddSorted(std::vector<SFieldChoice>& combo, int field, const QString& title)
{
    // upper_bound places a title equal but for case after those already there, so ties keep the
    // order of insertion.
    const auto at = std::upper_bound(combo.begin(), combo.end(), title, [](const QString& t, const SFieldChoice& e) {
        return QString::compare(t, e.title, Qt::CaseInsensitive) < 0;
    });
    combo.insert(at, SFieldChoice{field, title});
}

bool EndsInDigit(const QString& title)
{
    return !title.isEmpty() && title.back().isDigit();
}

QString WithoutTrailingDigits(const QString& title)
{
    qsizetype end = title.size();
    // "Text10" becomes "Text"; a title of digits alone leaves an empty base.
    while (end > 0 && title[end - 1].isDigit())
        --end;
    return title.left(end);
}

// Each numbered field right after its base entry, taken in reverse so that
// the family ends in number order.
void InsertNumbered(std::vector<SFieldChoice>& combo, const std::vector<SFieldChoice>& numbered)
{
    for (auto it = numbered.rbegin(); it != numbered.rend(); ++it) {
        const QString base = WithoutTrailingDigits(it->title);
        auto at = std::find_if(combo.begin(), combo.end(), [&](const SFieldChoice& e) { return e.title == base; });
        // No plain entry bears the base title, so a placeholder is sorted in where it would stand.
        // The search is repeated because the insertion invalidates the iterator.
        if (at == combo.end()) {
            AddSorted(combo, kPlaceholder, base);
            at = std::find_if(combo.begin(), combo.end(), [&](const SFieldChoice& e) { return e.title == base; });
        }
        combo.insert(at + 1, *it);
    }
    // Placeholders go only at the end, since every member of a family looks for its base.
    std::erase_if(combo, [](const SFieldChoice& e) { return e.field == kPlaceholder; });
}

} // namespace

void FillFieldCombo(std::vector<SFieldChoice>& combo, const SFieldChooserOptions& options, const CFieldTitles* titles)
{
    combo.clear();
    // This choice ignores the range and the other filters.
    if (options.specialOnly) {
        if (options.includeBlank)
            AddSorted(combo, FieldRange::Blank, GetFieldTitle(titles, FieldRange::Blank));
        AddSorted(combo, FieldRange::PageConnector, GetFieldTitle(titles, FieldRange::PageConnector));
        return;
    }
    int first = FieldRange::FirstTask;
    // The blank entry has id 233 and the page connector 232. The loop skips the connector, so
    // ending there simply leaves the blank out.
    int last = options.includeBlank ? FieldRange::Blank : FieldRange::PageConnector;
    if (options.rangeMode == kPageAndDocumentRange) {
        first = options.includeBlank ? FieldRange::Blank : FieldRange::Blank + 1;
        last = FieldId::ProjectComments;
    }
    const CProjectLocale& catalogue = GetFieldTable();
    // Filled by rising field id; InsertNumbered needs that order to leave a family in number
    // order.
    std::vector<SFieldChoice> numbered;
    for (int field = first; field <= last; ++field) {
        const int kind = catalogue.GetFieldType(field);
        if (kind == FieldKind::None || field == FieldRange::PageConnector || !PassesFilters(field, kind, options))
            continue;
        const QString title = GetFieldTitle(titles, field);
        // The title shown decides the grouping, not the field id.
        if (EndsInDigit(title))
            numbered.push_back({field, title});
        else
            AddSorted(combo, field, title);
    }
    InsertNumbered(combo, numbered);
}

std::vector<int> CreateFieldCombo(const SFieldChooserOptions& options, const CFieldTitles* titles)
{
    std::vector<SFieldChoice> combo;
    FillFieldCombo(combo, options, titles);
    std::vector<int> fields;
    fields.reserve(combo.size());
    for (const SFieldChoice& entry : combo)
        fields.push_back(entry.field);
    return fields;
}
