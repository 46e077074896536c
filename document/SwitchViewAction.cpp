/*
 * Makes another named view current and can take that back, including the view's stored buffer and
 * a view that was added for the switch. Do and Undo both change the view through Select.
 */
#include "document/SwitchViewAction.h"

#include "document/DocumentApp.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

CSwitchViewAction::CSwitchViewAction(QString before, QString after, bool addedView)
    : m_before(std::move(before)), m_after(std::move(after)), m_addedView(addedView)
{
}

// Defined here because the unique_ptr member needs the complete CViewStyle, which the header only
// declares.
CSwitchViewAction::~CSwitchViewAction() = default;

void CSwitchViewAction::Do(CProjectDocument& document)
{
    CViewList& views = document.GetViewList();
    // Must come before the lookup and Select, which find the view by name.
    if (m_takenOut) {
        // Back at the end of the list, where it was added.
        views.Add(std::move(m_takenOut));
        DocumentApp().RefreshViewControls();
    }
    // Only the first Do that finds the view keeps its buffer; a Redo leaves the kept one alone.
    if (const CViewStyle* shown = views.FindViewByName(m_after); shown != nullptr && !m_shownBuffer)
        m_shownBuffer = shown->GetBuffer();
    Select(document, m_after);
}

void CSwitchViewAction::Undo(CProjectDocument& document)
{
    // Goes first, so the added view is no longer current when it is removed below.
    Select(document, m_before);
    CViewList& views = document.GetViewList();
    CViewStyle* shown = views.FindViewByName(m_after);
    if (shown != nullptr && m_shownBuffer)
        shown->SetBuffer(*m_shownBuffer);
    if (!m_addedView)
        return;
    m_takenOut = views.Remove(shown);
    DocumentApp().RefreshViewControls();
}

QString CSwitchViewAction::GetDescription() const
{
    return QStringLiteral("Switch to view '%1'").arg(m_after);
}

void CSwitchViewAction::Select(CProjectDocument& document, const QString& name)
{
    document.UpdateAllViews(nullptr, Hint::BeforeChange);
    document.GetViewList().SetCurrentViewName(name);
    document.SetModifiedFlag(true);
    document.UpdateAllViews(nullptr, Hint::ShowCurrentView);
}
