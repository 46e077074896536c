#pragma once

#include "document/StyleCopyAction.h"
#include "styles/ChartDocument.h"

#include <QString>

#include <utility>

// A format command's change of one view's style that no named format
// action holds (a network chart's groups shown or hidden from its menu):
// the change sets its values itself and names what the views show again:
// the box styles (11), the grid of a box kind (12), the lines (13), the
// task sheet's columns (20), the network chart's groups (17) or time band
// (16, 21), or the whole view.
class CFormatStyleAction : public CStyleCopyAction
{
public:
    CFormatStyleAction(QString viewName, IChartDocument::SStyleChange change)
        : CStyleCopyAction(std::move(viewName)), m_change(std::move(change))
    {
    }

    void Do(CProjectDocument& document) override;
    QString GetDescription() const override { return m_change.name; }
    void Discard(CProjectDocument& document) override;

protected:
    bool CopyInto(CViewStyle& style, bool after) override { return m_change.apply(style, after); }
    int UpdateHint(bool after) const override;
    int HintSecond() const override;
    bool PushesFields() const override { return m_change.pushFields; }

private:
    IChartDocument::SStyleChange m_change;
};
