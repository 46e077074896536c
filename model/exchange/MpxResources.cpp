/*
 * Fills the resource table and the tasks' assignments from an MPX file in a pass of its own. Read
 * goes through the file from the first line and keeps the row of the last task record in
 * m_current, to which the assignment records after it belong. ReadModel sets the field positions
 * that ReadResource needs, and ReadAssignment looks resources up in the table as filled so far, so
 * the order of records in the file counts. Assignments gather by row in m_assignments and reach
 * the tasks after the last line.
 */
#include "model/exchange/MpxResources.h"

#include "model/exchange/MpxFields.h"
#include "model/exchange/MpxMessages.h"
#include "model/exchange/TaskTextImport.h"
#include "model/fields/FieldIds.h"
#include "model/format/NumberFormat.h"
#include "model/project/ProjectData.h"
#include "model/project/ResourceNameList.h"

#include <cmath>
#include <iterator>

namespace {

// Units of an assignment: "0.5" and "50%" are half a resource.
bool ParseUnitsPercent(const CNumberFormat& format, QString text, int& percent)
{
    text = text.trimmed();
    const bool isPercent = text.endsWith(QLatin1Char('%'));
    if (isPercent)
        text.chop(1);
    double value = 0;
    if (!format.ParseDoubleStrict(text.trimmed(), value) || !std::isfinite(value))
        return false;
    const double whole = std::round(isPercent ? value : value * 100.0);
    // The bounds keep the cast to int in range. "0.5" and "50%" both arrive here as 50; on failure
    // percent stays as the caller set it.
    if (whole < 0 || whole > 1e6)
        return false;
    percent = static_cast<int>(whole);
    return true;
}

} // namespace

void CMpxResources::Read()
{
    CImportSource& source = m_lines.Source();
    m_project.Resources().RemoveAll();
    if (!source.Seek(0) || !source.ReadLine())
        return;
    const bool namesColumn = source.HasColumn(FieldId::ResourceNames);
    // Rows without a position in the file are left out; the others are found again by the position
    // of their task record.
    for (int i = 0; i < m_project.GetTaskCount(); ++i)
        if (m_project.GetSourcePosition(i) >= 0)
            m_taskAtPosition.insert(m_project.GetSourcePosition(i), i);
    qint64 lineNumber = 1;
    while (source.ReadLine()) {
        const qint64 line = ++lineNumber;
        lineNumber += MpxLinesOf(source.Line()) - 1;
        const QStringList& fields = source.Fields();
        switch (static_cast<MpxRecord>(MpxRecordNumber(source.Line()))) {
        case MpxRecord::ResourceModel:
            ReadModel(fields);
            break;
        case MpxRecord::Resource:
            ReadResource(fields, line);
            break;
        case MpxRecord::Task:
            m_taskSeen = true;
            // A task record that became no row gives -1, so that its assignments are refused and
            // do not fall to the task before it.
            m_current = m_taskAtPosition.value(source.LinePosition(), -1);
            break;
        case MpxRecord::Assignment:
            ReadAssignment(fields, line);
            break;
        default:
            break;
        }
    }
    // Assignment records name resources by unique ID, which a names column
    // cannot do for names that hold the list separator: the column serves
    // files without them.
    if (namesColumn && m_assignments.isEmpty()) {
        m_lines.ImportResourceAssignments();
        return;
    }
    for (auto it = m_assignments.cbegin(); it != m_assignments.cend(); ++it)
        m_project.GetTask(it.key())->SetText(FieldId::TaskResourceInfo,
                                             it.value().join(AssignmentSeparator()));
}

void CMpxResources::ReadModel(const QStringList& fields)
{
    int* const positions[] = {&m_idPos, &m_uidPos, &m_namePos, &m_initialsPos, &m_groupPos};
    const int numbers[] = {MpxResourceField::Id, MpxResourceField::UniqueId, MpxResourceField::Name,
                           MpxResourceField::Initials, MpxResourceField::Group};
    // The first field that names a number wins, as a position already set is kept. If field 3 of
    // the model names the resource's name, m_namePos becomes 3 and ReadResource takes the name
    // from field 3 of a resource record.
    for (qsizetype i = 1; i < fields.size(); ++i) {
        for (size_t k = 0; k < std::size(numbers); ++k)
            if (*positions[k] < 0 && MpxRecordNumber(fields[i]) == numbers[k])
                *positions[k] = static_cast<int>(i);
    }
}

void CMpxResources::ReadResource(const QStringList& fields, qint64 line)
{
    bool validId = false, validUid = false;
    const int id = MpxFieldAt(fields, m_idPos).trimmed().toInt(&validId);
    const int uid = MpxFieldAt(fields, m_uidPos).trimmed().toInt(&validUid);
    // Tested first so that a missing model gets its own warning: a position of -1 also makes the
    // numbers above invalid, since MpxFieldAt returns empty text for it.
    if (m_idPos < 0 || m_uidPos < 0) {
        m_messages.Warn(line, QStringLiteral("A resource comes before the resource model (record 41); it is "
                                             "passed over."));
    } else if (!validId || !validUid || id <= 0 || uid <= 0) {
        m_messages.Warn(line,
                        QStringLiteral("The resource has no valid ID and unique ID; it is passed over."));
    } else {
        const QString name = m_namePos >= 0 ? MpxFieldAt(fields, m_namePos) : MpxFieldAt(fields, 1);
        const QString initials =
            m_initialsPos >= 0 ? MpxFieldAt(fields, m_initialsPos) : ParseResourceName(name);
        m_project.Resources().Add(id, uid, name, initials, MpxFieldAt(fields, m_groupPos));
    }
}

void CMpxResources::ReadAssignment(const QStringList& fields, qint64 line)
{
    if (!m_taskSeen || m_current < 0) {
        m_messages.Warn(line, m_taskSeen
                                  ? QStringLiteral("The resource assignment belongs to no task that was "
                                                   "read; it is passed over.")
                                  : QStringLiteral("A resource assignment comes before the first task; "
                                                   "it is passed over."));
        return;
    }
    const CResourceTable& resources = m_project.Resources();
    const QString uidText = MpxFieldAt(fields, MpxAssignmentField::ResourceUniqueId).trimmed();
    const QString idText = MpxFieldAt(fields, MpxAssignmentField::ResourceId).trimmed();
    // The unique ID decides when it is given; one that matches nothing is not tried again by ID.
    // Text that is no number becomes 0, and ReadResource adds only IDs above 0.
    int index = -1;
    if (!uidText.isEmpty())
        index = resources.FindByUID(uidText.toInt());
    else if (!idText.isEmpty())
        index = resources.FindByID(idText.toInt());
    if (index < 0) {
        m_messages.Warn(
            line,
            QStringLiteral("The resource assignment names no resource of the file; it is passed over."));
        return;
    }
    QString entry = QString::number(resources.At(index).uid);
    // Empty or unreadable units leave 100, and 100 is written as the bare unique ID. Resource 7 at
    // "0.5" becomes 7 followed by its 50 percent in brackets.
    int percent = 100;
    if (ParseUnitsPercent(m_project.ImportNumberFormat(), MpxFieldAt(fields, MpxAssignmentField::Units),
                          percent) &&
        percent != 100)
        entry += QLatin1Char('[') + CNumberFormat::FormatPercentInt(percent) + QLatin1Char(']');
    m_assignments[m_current] << entry;
}
