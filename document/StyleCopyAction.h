#pragma once

#include "document/Action.h"

#include <QString>

#include <utility>

class CProjectDocument;
class CViewStyle;

// Base of the format actions that copy records into one view's style
// ("Format Lines" on the view "Phases"): each performance finds the view by
// its name, makes it the current view, copies the after records (Do) or
// the before records (Undo) into the style and tells the views. The view is
// named, not pointed at, so the action outlives the style object: once
// "Phases" is deleted, Undo and Redo change nothing and say so; a view made
// again as "Phases" takes the change.
//
// When making the view current switched views, the views show the whole
// view again (Hint::ShowCurrentView); otherwise they were told to store
// their state (Hint::BeforeChange) and then get the action's own hint.
class CStyleCopyAction : public CAction
{
public:
    void Do(CProjectDocument& document) override { Perform(document, true); }
    void Undo(CProjectDocument& document) override { Perform(document, false); }

    // "The view 'Phases' no longer exists: Undo Format Lines changed nothing."
    static QString ViewGoneText(const QString& viewName, const QString& step);

protected:
    explicit CStyleCopyAction(QString viewName) : m_viewName(std::move(viewName)) {}

    // Copies the after (true) or before records into the style; false,
    // nothing changed, when the style is not of the action's kind.
    virtual bool CopyInto(CViewStyle& style, bool after) = 0;
    // The hint when the view was current already, and the second value of
    // its record (a box kind; -1 none).
    virtual int UpdateHint(bool after) const = 0;
    virtual int HintSecond() const { return -1; }
    // Whether a linked plan is told the fields the views now show.
    virtual bool PushesFields() const { return false; }
    // After the views were told (the chart actions refresh the status text).
    virtual void Finished(CProjectDocument& /*document*/) {}

    void Perform(CProjectDocument& document, bool after);
    // The style under the action's name, or null.
    CViewStyle* FindView(CProjectDocument& document) const;

    QString m_viewName;
};
