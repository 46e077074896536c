#pragma once

#include "document/Action.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class CViewStyle;

// Switching a chart to another of its named views ("Phases" after
// "Default"), undoably: Do shows the new view, Undo the old one again. The
// views tell the document first (Hint::BeforeChange), the view list then
// shows the view's kind in the active window, and the views show the view
// (Hint::ShowCurrentView).
//
// Undo leaves the chart as it was before the switch: the view it showed
// gets back the boxes' own formats it held before (with every later edit
// undone its boxes have them again, and kept anew they would be written in
// other bytes, or where the view had kept none), and a view the switch
// brought into the chart (the task sheet a chart gets the first time it is
// shown) goes out again, kept for Redo.
class CSwitchViewAction : public CAction
{
public:
    CSwitchViewAction(QString before, QString after, bool addedView = false);
    ~CSwitchViewAction() override;

    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    // "Switch to view 'Phases'".
    QString GetDescription() const override;

    // Makes the named view current and shows it; marks the document modified.
    static void Select(CProjectDocument& document, const QString& name);

private:
    QString m_before;
    QString m_after;
    bool m_addedView;
    std::unique_ptr<CViewStyle> m_takenOut;  // the added view while the switch is undone
    std::optional<QByteArray> m_shownBuffer; // the shown view's before it was first shown
};
