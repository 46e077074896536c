#pragma once

#include "styles/ChartDocument.h"

class CProjectDocument;

// A project document as the view styles see it: its model, the field texts
// of its tasks in the model's display formats, the model's lock test, and
// its undo history for the format commands.
class CChartDocumentAdapter : public IChartDocument
{
public:
    explicit CChartDocumentAdapter(CProjectDocument& document) : m_document(document) {}

    CProjectData& GetProjectData() override;
    const CProjectData& GetProjectData() const override;
    QString GetTaskFieldText(int field, int format) override;
    QString GetTaskFieldText(int taskIndex, int field, int format) const override;
    bool IsFieldLocked(int field, bool summaryTask) const override;
    // A "Format ..." action on the style's view, which the history performs.
    bool PerformStyleChange(CViewStyle& style, SStyleChange change) override;

private:
    CProjectDocument& m_document; // not owned
};
