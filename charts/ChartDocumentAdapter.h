#pragma once

#include "styles/ChartDocument.h"

class CProjectDocument;

// A project document as the view styles see it: its model, the field texts
// of the current task in the model's display formats, and its undo history
// for the format commands.
class CChartDocumentAdapter : public IChartDocument
{
public:
    explicit CChartDocumentAdapter(CProjectDocument& document) : m_document(document) {}

    CProjectData& GetProjectData() override;
    QString GetTaskFieldText(int field, int format) override;
    // The change is made already: the history's first Do leaves it, Undo
    // and Redo call the action's functions.
    bool AddFormatAction(SFormatAction action) override;

private:
    CProjectDocument& m_document; // not owned
};
