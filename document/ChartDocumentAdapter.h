#pragma once

#include "styles/ChartDocument.h"

#include <memory>

class CAction;
class CChartItemMap;
class CProjectDocument;

// A project document as the view styles see it for one view: its model, the
// field texts of its tasks in the model's display formats, the model's lock
// test, its undo history for the format commands, and the view's own chart
// items and border keys.
class CChartDocumentAdapter : public IChartDocument
{
public:
    // Neither is owned; both outlive the adapter.
    CChartDocumentAdapter(CProjectDocument& document, CChartItemMap& items)
        : m_document(document), m_items(items)
    {
    }

    CProjectData& GetProjectData() override;
    const CProjectData& GetProjectData() const override;
    QString GetTaskFieldText(int taskIndex, int field, int format) const override;
    bool IsFieldLocked(int taskIndex, int field, bool summaryTask) const override;
    CChartItemMap& ChartItems() override { return m_items; }
    const CChartItemMap& ChartItems() const override { return m_items; }
    // A "Format ..." action on the style's view, which the history performs.
    bool PerformStyleChange(CViewStyle& style, SStyleChange change) override;
    // The named format action of the change's records ("Format Task Boxes"
    // for a tree chart's grid), or a generic one for a change without them.
    static std::unique_ptr<CAction> MakeFormatAction(const CViewStyle& style, SStyleChange change);

private:
    CProjectDocument& m_document; // not owned
    CChartItemMap& m_items;       // not owned: the view's
};
