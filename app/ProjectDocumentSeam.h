#pragma once

#include "platform/Document.h"

#include <QString>
#include <QStringList>

// What the program's shell asks of a chart document (`CProjectDocument`).
// The document and its file are built with their own subsystem; until
// then the template makes a `CPlaceholderProjectDocument`.
class CProjectDocumentSeam
{
public:
    virtual ~CProjectDocumentSeam() = default;

    // The on-activation check: clears the out-of-date flag and, for a chart
    // linked to a plan, asks for a refresh; true when linked.
    virtual bool ResetLinkRefresh() = 0;
    // The user's regional formats changed: read them again and redraw.
    virtual void ApplyRegionalSettings() = 0;
    // The names of the document's tree-chart views, and the current one.
    virtual QStringList GetTreeChartViewNames() const = 0;
    virtual QString GetCurrentViewName() const = 0;
    // What Undo and Redo would take back or do again; empty when nothing.
    virtual QString GetUndoDescription() const = 0;
    virtual QString GetRedoDescription() const = 0;
};

// The seam of a document, or nullptr when it has none.
CProjectDocumentSeam* ProjectDocumentSeamOf(CDocument* document);

// An empty chart that can be neither read from nor written to a file: it
// lets the main window start with a document window while the document
// subsystem is not there. Opening a file and saving say plainly that they
// are not available; nothing is pretended.
class CPlaceholderProjectDocument : public CDocument, public CProjectDocumentSeam
{
public:
    CPlaceholderProjectDocument();

    bool OnOpenDocument(const QString& path) override;

    bool ResetLinkRefresh() override { return false; }
    void ApplyRegionalSettings() override {}
    QStringList GetTreeChartViewNames() const override { return {}; }
    QString GetCurrentViewName() const override { return {}; }
    QString GetUndoDescription() const override { return {}; }
    QString GetRedoDescription() const override { return {}; }
};

// The message of a file that cannot be opened yet.
QString OpeningNotAvailableText(const QString& path);
