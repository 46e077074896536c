/*
 * Turns project and task fields into display text. FormatProjectField formats one value of the
 * project summary by its kind, while FormatFieldSetText and FormatTitleBlockText build a line of
 * titled entries, the first from one task row and the second from project fields, page numbers and
 * file names. Both leave the joining to AppendEntry.
 */
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"

#include "model/fields/FieldKind.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/FieldTable.h"
#include "model/format/Numbering.h"

namespace {

// Appends one entry of a line: a TAB before every entry but the first, the
// title before the value or after it.
void AppendEntry(QString& line, bool first, const STextField& entry, const QString& value)
{
    // The TAB depends on the position and not on the text so far, so an empty value still holds
    // its place. Title "Page " before 3, then title " pages" after 7, gives "Page 3", a TAB and "7
    // pages".
    if (!first)
        line += QLatin1Char('\t');
    if (entry.titleAfter)
        line += value + entry.title;
    else
        line += entry.title + value;
}

} // namespace

QString CProjectData::FormatProjectField(int field, int style) const
{
    if (field < FieldRange::FirstProject || field > FieldId::ProjectComments)
        return {};
    // Answered ahead of the switch, which goes by the field table's kind, while CProjectSummary
    // keeps this field as text.
    if (field == FieldId::ProjectCalendar)
        return m_summary.GetText(field); // the calendar's name
    switch (FieldEntryOf(field).kind) {
    case FieldKind::Text:
        return m_summary.GetText(field);
    case FieldKind::Date:
        return DateFieldText(m_dateFormat, m_summary.GetDate(field), style);
    case FieldKind::Percent:
        return CNumberFormat::FormatPercentInt(m_summary.GetPercent(field));
    case FieldKind::Duration:
    case FieldKind::Work:
        return DurationFieldText(m_numberFormat, m_summary.GetDuration(field), style);
    case FieldKind::Cost:
        return m_currencyFormat.FormatMoney(m_summary.GetCost(field));
    default:
        return {};
    }
}

QString CProjectData::FormatFieldSetText(int row, const CTextFieldList& fields) const
{
    QString line;
    for (size_t i = 0; i < fields.size(); ++i)
        AppendEntry(line, i == 0, fields[i], FormatTaskFieldAt(row, fields[i].field, fields[i].format));
    return line;
}

QString CProjectData::FormatTitleBlockText(const CTextFieldList& fields, int pageNumber, int pageCount,
                                           int firstPageNumber, const QString& filePath) const
{
    QString line;
    for (size_t i = 0; i < fields.size(); ++i) {
        const STextField& entry = fields[i];
        QString value;
        // Blanks, page numbers and file names have no case in FormatProjectField, which would
        // answer an empty string, so their values are made here.
        switch (FieldEntryOf(entry.field).kind) {
        case FieldKind::Blank:
            value = QStringLiteral(" ");
            break;
        case FieldKind::PageNumber:
            value = FormatPageNumber(firstPageNumber, pageNumber, pageCount, entry.format);
            break;
        case FieldKind::FileName: // slot 0 " (Filename)", 1 " (Datasource Filename)"
            value = FormatFileNameDisplay(FieldEntryOf(entry.field).slot == 0 ? filePath : m_linkedPlanPath,
                                          entry.format);
            break;
        case FieldKind::Duration:
        case FieldKind::Work:
            // Style 0 is passed whatever format the entry carries, unlike in the default branch.
            value = FormatProjectField(entry.field, 0);
            break;
        default:
            value = FormatProjectField(entry.field, entry.format);
            break;
        }
        AppendEntry(line, i == 0, entry, value);
    }
    return line;
}
