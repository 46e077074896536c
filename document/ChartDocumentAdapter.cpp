#include "document/ChartDocumentAdapter.h"

#include "document/FormatStyleAction.h"
#include "document/ProjectDocument.h"
#include "styles/ViewStyle.h"

#include <memory>
#include <utility>

CProjectData& CChartDocumentAdapter::GetProjectData()
{
    return m_document.GetProject();
}

const CProjectData& CChartDocumentAdapter::GetProjectData() const
{
    return m_document.GetProject();
}

QString CChartDocumentAdapter::GetTaskFieldText(int taskIndex, int field, int format) const
{
    return m_document.GetProject().FormatTaskFieldAt(taskIndex, field, format);
}

bool CChartDocumentAdapter::IsFieldLocked(int field, bool summaryTask) const
{
    return m_document.GetProject().IsFieldReadOnly(field, summaryTask ? 1 : 0);
}

bool CChartDocumentAdapter::PerformStyleChange(CViewStyle& style, SStyleChange change)
{
    if (m_document.GetViewList().FindViewByName(style.GetName()) != &style)
        return false; // not one of this document's views: no history of its own
    m_document.GetHistory().AddAction(
        std::make_unique<CFormatStyleAction>(style.GetName(), std::move(change)));
    return true;
}
