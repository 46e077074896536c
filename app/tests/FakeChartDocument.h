/*
 * Stands in for a chart document in tests: the name and description getters return public members,
 * so a changed member shows at the next call.
 */
#pragma once

#include "app/ProjectDocumentSeam.h"

// A chart as the windows see it, with the answers a test sets.
class FakeChartDocument : public CDocument, public CProjectDocumentSeam
{
public:
    FakeChartDocument() = default;
    explicit FakeChartDocument(QStringList viewNames) : names(std::move(viewNames)) {}

    // The refresh always reports false, and regional settings change nothing.
    bool ResetLinkRefresh() override { return false; }
    void ApplyRegionalSettings() override {}
    QStringList GetChartViewNames() const override { return names; }
    QString GetCurrentViewName() const override { return current; }
    QString GetUndoDescription() const override { return undo; }
    QString GetRedoDescription() const override { return redo; }

    QStringList names;
    QString current, undo, redo;
};
