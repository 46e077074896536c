#pragma once

#include "document/Action.h"

#include <QString>

// Switching a chart to another of its named views ("Phases" after
// "Default"), undoably: Do shows the new view, Undo the old one again. The
// views tell the document first (Hint::BeforeChange), the view list then
// shows the view's kind in the active window, and the views show the view
// (Hint::ShowCurrentView).
class CSwitchViewAction : public CAction
{
public:
    CSwitchViewAction(QString before, QString after) : m_before(std::move(before)), m_after(std::move(after))
    {
    }

    void Do(CProjectDocument& document) override { Select(document, m_after); }
    void Undo(CProjectDocument& document) override { Select(document, m_before); }
    // "Switch to view 'Phases'".
    QString GetDescription() const override;

    // Makes the named view current and shows it; marks the document modified.
    static void Select(CProjectDocument& document, const QString& name);

private:
    QString m_before;
    QString m_after;
};
