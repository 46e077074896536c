/*
 * Writes a task list, fixed at construction, in the format a receiver asks for; the document does
 * the exporting and its result is passed back.
 */
#include "charts/tree/VOKClipboardOwner.h"

#include "document/ProjectDocument.h"

#include <QIODevice>

CVOKClipboardOwner::CVOKClipboardOwner(CProjectDocument& document, std::vector<int> tasks)
    : m_document(document), m_tasks(std::move(tasks))
{
    SetCapability(EClipboardFormat::Csv, kOfferedByView);
    SetCapability(EClipboardFormat::PlainText, kOfferedByView);
}

bool CVOKClipboardOwner::WriteText(QIODevice& file)
{
    // With an empty list the document is never called, so the file stays untouched and the result
    // is false.
    return !m_tasks.empty() && m_document.ExportTaskOutline(file, m_tasks);
}

bool CVOKClipboardOwner::WriteCsv(QIODevice& file)
{
    return !m_tasks.empty() && m_document.ExportTaskOutlineWithIds(file, m_tasks);
}

bool CVOKClipboardOwner::WriteFormat(EClipboardFormat format, QIODevice& file)
{
    switch (format) {
    // Succeeds even for an empty task list, and writes nothing.
    case EClipboardFormat::TaskReference:
        return true; // its presence is the message
    case EClipboardFormat::TaskData:
        return !m_tasks.empty() && m_document.CopyTasksAsText(file, m_tasks);
    // Csv and PlainText would also fail here; WriteCsv and WriteText serve them.
    default:
        return false;
    }
}
