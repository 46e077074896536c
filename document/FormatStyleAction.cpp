#include "document/FormatStyleAction.h"

#include "document/ProjectDocument.h"
#include "document/ViewActions.h"
#include "document/ViewUpdateHint.h"
#include "platform/UiServices.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

namespace {

using Update = IChartDocument::SStyleChange::Update;

int HintOf(Update update)
{
    switch (update) {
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

} // namespace

QString CFormatStyleAction::ViewGoneText(const QString& viewName, const QString& step)
{
    return QStringLiteral("The view '%1' no longer exists: %2 changed nothing.").arg(viewName, step);
}

void CFormatStyleAction::Do(CProjectDocument& document)
{
    if (!m_change.alreadyDone) {
        Apply(document, true);
        return;
    }
    m_change.alreadyDone = false;
    if (m_change.pushFields)
        document.PushViewFieldsToLink();
}

void CFormatStyleAction::Discard(CProjectDocument& document)
{
    if (!m_change.discard)
        return;
    if (CViewStyle* style = document.GetViewList().FindViewByName(m_viewName))
        m_change.discard(*style);
}

void CFormatStyleAction::Apply(CProjectDocument& document, bool after)
{
    CViewList& views = document.GetViewList();
    CViewStyle* style = views.FindViewByName(m_viewName);
    const QString step = (after ? QStringLiteral("Redo ") : QStringLiteral("Undo ")) + m_change.name;
    if (style == nullptr) {
        UiServices().MessageBox(ViewGoneText(m_viewName, step), MB::OK | MB::ICONINFORMATION);
        return;
    }
    const QString shown = views.GetCurrentViewName();
    const bool switched = MakeViewCurrent(document, m_viewName);
    if (!m_change.apply(*style, after)) { // a view of another kind took the name
        views.SetCurrentViewName(shown);
        UiServices().MessageBox(ViewGoneText(m_viewName, step), MB::OK | MB::ICONINFORMATION);
        return;
    }
    document.SetModifiedFlag(true);
    if (m_change.pushFields)
        document.PushViewFieldsToLink();
    const int hint = switched ? Hint::ShowCurrentView : HintOf(m_change.update);
    CViewUpdateHint record(hint, -1, m_change.update == Update::BoxGrid ? m_change.boxKind : -1);
    document.UpdateAllViews(nullptr, hint, &record);
}
