#pragma once

#include "document/Action.h"
#include "styles/ChartDocument.h"

#include <QString>

#include <utility>

// A format command's change of one view's style ("Format Lines" on the
// view "Phases"), as the history performs it. The view is named, so the
// action outlives the style object: once "Phases" is deleted, Undo and Redo
// change nothing and say so; a view made again as "Phases" takes the change.
//
// Each performance first makes the view current. When that switches views,
// the views show the whole view again (hint 1); otherwise they store their
// state (hint 2) and then show what the change touched: the box styles
// (11), the grid of a box kind (12) or the lines (13), or again the whole
// view for a chart-wide change.
class CFormatStyleAction : public CAction
{
public:
    CFormatStyleAction(QString viewName, IChartDocument::SStyleChange change)
        : m_viewName(std::move(viewName)), m_change(std::move(change))
    {
    }

    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override { Apply(document, false); }
    QString GetDescription() const override { return m_change.name; }
    void Discard(CProjectDocument& document) override;

    // "The view 'Phases' no longer exists: Undo Format Lines changed nothing."
    static QString ViewGoneText(const QString& viewName, const QString& step);

private:
    void Apply(CProjectDocument& document, bool after);

    QString m_viewName;
    IChartDocument::SStyleChange m_change;
};
