/*
 * Writes tasks as delimited UTF-8 text, one line per row with an optional header line.
 * WriteTaskText does the formatting for a range of rows, and the three export methods choose the
 * rows, the number formats and the destination. ExportTasks and WritePlanImportText can switch the
 * project's shared formats for the time of writing and must put the user's back before they
 * return. ExportToTextFile uses the formats as they stand and collects the text in memory before
 * saving it.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/format/DelimitedText.h"
#include "model/format/PackedDuration.h"
#include "platform/PathFile.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <optional>

namespace {

// "Outline Level" in this format writes its depth as separators in front of
// the row's next value, the way an indented text file shows the outline.
constexpr int kLevelAsIndent = 1;
const QString kRowEnd = QStringLiteral("\r\n");
constexpr QChar kTaskTextQuote = QLatin1Char('"');

// The first maxLength characters, never half of a surrogate pair.
QString CutToLength(const QString& text, int maxLength)
{
    // A limit of zero or less means no limit.
    if (maxLength <= 0 || text.size() <= maxLength)
        return text;
    // With a limit of 10 and a high surrogate as the tenth character, 9 characters are kept.
    qsizetype length = maxLength;
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

// A partial write counts as a failure, as does the -1 that QIODevice returns on an error.
bool WriteText(QIODevice& file, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

} // namespace

// Rows run from first up to but not including end, clamped to the rows that exist. The first
// failed write ends the work with false, and the lines written before it stay in the device.
bool CProjectData::WriteTaskText(QIODevice& file, const CTextFieldList& fields,
                                 const STaskTextOptions& options, int first, int end) const
{
    const QChar separator = options.separator;
    QString row;
    if (options.header) {
        for (size_t j = 0; j < fields.size(); ++j) {
            if (j > 0)
                row += separator;
            // Field names go as they are: the import matches them unquoted.
            row += FieldNameOf(fields[j].field);
        }
        row += kRowEnd;
        if (!WriteText(file, row))
            return false;
    }
    // Depths count from the first row written, so a subtree whose top is at level 3 starts at 0
    // and its children get 1. Plan rows keep their full outline level.
    const int baseLevel = options.planRows ? 0 : GetOutlineLevel(std::max(first, 0));
    for (int i = std::max(first, 0); i < std::min(end, GetTaskCount()); ++i) {
        const CTaskFieldValues& task = *GetTask(i);
        // For a task with both work and assigned resources, this option replaces Cost and
        // FixedCost below with a default amount in the currency format.
        const bool costsWithAssignments =
            options.assignmentCost &&
            CPackedDuration::FromPacked(static_cast<int>(task.GetWork(FieldId::Work))).HasAmount() &&
            !task.GetText(FieldId::TaskResourceInfo).isEmpty();
        row.clear();
        bool separatorDue = false;
        for (const STextField& entry : fields) {
            if (separatorDue)
                row += separator;
            separatorDue = true;
            QString text;
            if (entry.field == FieldId::OutlineLevel) {
                // Wide: the levels of an imported plan may be any numbers.
                const qint64 depth = qint64(GetOutlineLevel(i)) - baseLevel;
                // Such a column has no value of its own. As the first field at depth 2 it puts two
                // separators straight before the next value; further along the line, the usual
                // separator still follows it.
                if (entry.format == kLevelAsIndent) {
                    // Nor may a bad level make a row of a billion separators.
                    row += QString(std::clamp<qint64>(depth, 0, COutlineNumbers::kMaxDepth), separator);
                    separatorDue = &entry != &fields.front();
                    continue;
                }
                text = QString::number(depth);
            } else if (options.planRows && entry.field == FieldId::Id) {
                // Each inserted project numbers its own tasks, so stored IDs can repeat; the row
                // number is unique in the whole plan.
                text = QString::number(i);
            } else if (FieldEntryOf(entry.field).kind == FieldKind::Links) {
                text = FormatDependencyFieldAt(i, entry.field, m_numberFormat, entry.format != 0,
                                               options.keyFilter, options.numberMap);
            } else if (options.resourceNamesOnly && entry.field == FieldId::ResourceNames) {
                text = m_resources.FormatAssignmentText(task.GetText(FieldId::TaskResourceInfo),
                                                        m_numberFormat, CResourceTable::NamesWithoutUnits);
            } else if (costsWithAssignments &&
                       (entry.field == FieldId::Cost || entry.field == FieldId::FixedCost)) {
                text = m_currencyFormat.FormatMoney(COleCurrency());
            } else {
                text = FormatTaskFieldAt(i, entry.field, entry.format);
            }
            // Cutting comes before quoting, so a closing quote is never cut off. Any quotes added
            // come on top of maxLength.
            row += QuoteDelimitedField(CutToLength(text, options.maxLength), separator, kTaskTextQuote);
        }
        row += kRowEnd;
        if (!WriteText(file, row))
            return false;
    }
    return true;
}

// Each listed row is written with its whole subtree, so a row listed along with its ancestor
// appears twice. Rows that no longer exist are skipped; an empty list gives false.
bool CProjectData::ExportTasks(QIODevice& file, const CTextFieldList& fields, const std::vector<int>& rows,
                               const STaskTextOptions& options, bool fileSettings)
{
    if (rows.empty())
        return false;
    const std::optional<SUserFormats> user = fileSettings ? std::optional(UseFileFormats()) : std::nullopt;
    STaskTextOptions rowOptions = options;
    bool written = true;
    for (int row : rows) {
        if (!GetTask(row))
            continue;
        written = WriteTaskText(file, fields, rowOptions, row, m_outline.SubtreeEnd(row));
        // The header goes out once, ahead of the first subtree written.
        rowOptions.header = false;
        // Leaving the loop instead of returning lets the user's formats be restored after a failed
        // write too.
        if (!written)
            break;
    }
    if (user)
        RestoreUserFormats(*user);
    return written;
}

// Starts at row 1, which leaves out the top task, and turns planRows on whatever the caller chose,
// so IDs are row numbers and levels are not relative.
bool CProjectData::WritePlanImportText(QIODevice& file, const CTextFieldList& fields,
                                       const STaskTextOptions& options)
{
    // Microsoft Project reads its own formats, never the user's.
    const SUserFormats user = UseFileFormats();
    STaskTextOptions rowOptions = options;
    rowOptions.planRows = true;
    const bool written = WriteTaskText(file, fields, rowOptions, 1, GetTaskCount());
    RestoreUserFormats(user);
    return written;
}

// The error text is set only on failure, and error may be null. Without the top task, levels count
// from row 1 unless planRows is set.
bool CProjectData::ExportToTextFile(const QString& path, const CTextFieldList& fields,
                                    const STaskTextOptions& options, bool includeTopTask,
                                    QString* error) const
{
    // Made in memory first, so that a failed write leaves the old file whole.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteTaskText(buffer, fields, options, includeTopTask ? 0 : 1, GetTaskCount())) {
        if (error)
            *error = buffer.errorString();
        return false;
    }
    QString message;
    const bool done = SaveFileBytes(path, buffer.data(), message);
    if (!done && error)
        *error = message;
    return done;
}
