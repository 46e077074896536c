#include "document/SwitchViewAction.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"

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
