/*
 * Gives the view styles a narrow window on a project document: its model, field texts, field locks
 * and undo history. Reads go straight through to the project. A format command hands in a finished
 * change as a pair of functions, which is wrapped as a history action.
 */
#include "charts/ChartDocumentAdapter.h"

#include "document/Action.h"
#include "document/ProjectDocument.h"

#include <memory>
#include <utility>

namespace {

class CFormatAction : public CAction
{
public:
    explicit CFormatAction(IChartDocument::SFormatAction action) : m_action(std::move(action)) {}

    void Do(CProjectDocument&) override
    {
        // The flag starts true and is used up by the first Do, so add, undo, redo runs nothing,
        // then undo, then redo. Without it the change would be applied twice.
        if (m_done) {
            m_done = false; // made by the format command itself
            return;
        }
        if (m_action.redo)
            m_action.redo();
    }
    void Undo(CProjectDocument&) override
    {
        if (m_action.undo)
            m_action.undo();
    }
    QString GetDescription() const override { return m_action.name; }

private:
    IChartDocument::SFormatAction m_action;
    bool m_done = true;
};

} // namespace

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

bool CChartDocumentAdapter::AddFormatAction(SFormatAction action)
{
    // The action's functions move into the history, which owns them from here on.
    m_document.GetHistory().AddAction(std::make_unique<CFormatAction>(std::move(action)));
    return true;
}
