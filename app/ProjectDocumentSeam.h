#pragma once

#include "platform/Document.h"

#include <QString>
#include <QStringList>

// What the program's windows ask of a chart document: the main frame's
// on-activation check and regional-settings notice, the view bar's names,
// and the Undo and Redo buttons' tooltips.
class CProjectDocumentSeam
{
public:
    virtual ~CProjectDocumentSeam() = default;

    // The on-activation check: clears the out-of-date flag and, for a chart
    // linked to a plan, asks for a refresh; true when linked.
    virtual bool ResetLinkRefresh() = 0;
    // The user's regional formats changed: read them again and redraw.
    virtual void ApplyRegionalSettings() = 0;
    // The names of the document's views the view bar offers (tree and
    // network charts and task sheets), and the current one.
    virtual QStringList GetChartViewNames() const = 0;
    virtual QString GetCurrentViewName() const = 0;
    // What Undo and Redo would take back or do again ("Undo Insert Task",
    // "Can't Undo").
    virtual QString GetUndoDescription() const = 0;
    virtual QString GetRedoDescription() const = 0;
};

// The seam of a document, or nullptr when it has none.
CProjectDocumentSeam* ProjectDocumentSeamOf(CDocument* document);
