/*
 * Runs Do and Undo of the format actions through one routine, leaving the copying itself to the
 * derived class. The view must be found and made current before the records are copied; only after
 * a successful copy is the document marked modified here, the linked plan told and the views
 * refreshed.
 */
#include "document/StyleCopyAction.h"

#include "document/ProjectDocument.h"
#include "document/ViewActions.h"
#include "document/ViewUpdateHint.h"
#include "platform/UiServices.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

QString CStyleCopyAction::ViewGoneText(const QString& viewName, const QString& step)
{
    return QStringLiteral("The view '%1' no longer exists: %2 changed nothing.").arg(viewName, step);
}

CViewStyle* CStyleCopyAction::FindView(CProjectDocument& document) const
{
    return document.GetViewList().FindViewByName(m_viewName);
}

void CStyleCopyAction::Perform(CProjectDocument& document, bool after)
{
    CViewList& views = document.GetViewList();
    CViewStyle* style = views.FindViewByName(m_viewName);
    const QString step = (after ? QStringLiteral("Redo ") : QStringLiteral("Undo ")) + GetDescription();
    if (style == nullptr) {
        UiServices().MessageBox(ViewGoneText(m_viewName, step), MB::OK | MB::ICONINFORMATION);
        return;
    }
    // Remembered so that a refused copy can put the former view name back.
    const QString shown = views.GetCurrentViewName();
    const bool switched = MakeViewCurrent(document, m_viewName);
    if (!CopyInto(*style, after)) { // a view of another kind took the name
        views.SetCurrentViewName(shown);
        UiServices().MessageBox(ViewGoneText(m_viewName, step), MB::OK | MB::ICONINFORMATION);
        return;
    }
    document.SetModifiedFlag(true);
    if (PushesFields())
        document.PushViewFieldsToLink();
    // Finished runs after this update, so a derived class can rely on the views having been told.
    const int hint = switched ? Hint::ShowCurrentView : UpdateHint(after);
    CViewUpdateHint record(hint, -1, HintSecond());
    document.UpdateAllViews(nullptr, hint, &record);
    Finished(document);
}
