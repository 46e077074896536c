/*
 * Turns a style change that carries its own apply function into an undoable action. Do either
 * performs the change or accepts one already made, while UpdateHint and HintSecond translate the
 * change's update kind into what the views are told.
 */
#include "document/FormatStyleAction.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

int CFormatStyleAction::UpdateHint(bool) const
{
    using Update = IChartDocument::SStyleChange::Update;
    switch (m_change.update) {
    case Update::BoxStyles:
        return Hint::BoxStylesChanged;
    case Update::BoxGrid:
        return Hint::BoxGridChanged;
    case Update::Lines:
        return Hint::LineStyleChanged;
    case Update::Columns:
        return Hint::ColumnsChanged;
    case Update::Groups:
        return Hint::GroupsChanged;
    case Update::Timescale:
        return Hint::TimescaleStyle;
    case Update::TimescaleShown:
        return Hint::TimescaleShown;
    case Update::WholeView:
        break;
    }
    return Hint::ShowCurrentView;
}

int CFormatStyleAction::HintSecond() const
{
    // Only a grid change concerns one box kind, so other updates carry -1.
    return m_change.update == IChartDocument::SStyleChange::Update::BoxGrid ? m_change.boxKind : -1;
}

void CFormatStyleAction::Do(CProjectDocument& document)
{
    if (!m_change.alreadyDone) {
        Perform(document, true);
        return;
    }
    // The flag holds for one Do only: a Do after an undo must go through Perform to apply the
    // values again.
    m_change.alreadyDone = false;
    if (m_change.pushFields)
        document.PushViewFieldsToLink();
}

void CFormatStyleAction::Discard(CProjectDocument& document)
{
    if (!m_change.discard)
        return;
    if (CViewStyle* style = FindView(document))
        m_change.discard(*style);
}
