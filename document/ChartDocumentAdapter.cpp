/*
 * Gives view style code its access to a project and turns its format changes into undoable
 * actions. Reads of data, texts and locks go straight to the document, so nothing is cached here.
 * PerformStyleChange first checks that the style is one of the document's own, then lets
 * MakeFormatAction pick an action by the type of the change's records and adds it to the history.
 * The actions get the view's name, not a pointer to the style.
 */
#include "document/ChartDocumentAdapter.h"

#include "document/FormatActions.h"
#include "document/FormatStyleAction.h"
#include "document/ProjectDocument.h"
#include "model/fields/TaskKind.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewStyle.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

CProjectData& CChartDocumentAdapter::GetProjectData()
{
    return m_document.GetProject();
}

const CProjectData& CChartDocumentAdapter::GetProjectData() const
{
    return m_document.GetProject();
}

QString CChartDocumentAdapter::GetTaskFieldText(int taskIndex, int field, int format) const
{
    return m_document.GetProject().FormatTaskFieldAt(taskIndex, field, format);
}

bool CChartDocumentAdapter::IsFieldLocked(int taskIndex, int field, bool summaryTask) const
{
    return m_document.IsFieldLocked(taskIndex, field, TaskKindOf(summaryTask));
}

bool CChartDocumentAdapter::PerformStyleChange(CViewStyle& style, SStyleChange change)
{
    // The pointers are compared, not just the names: a copy of a style that shares a view's name
    // is refused too, and the caller gets false with no action added.
    if (m_document.GetViewList().FindViewByName(style.GetName()) != &style)
        return false; // not one of this document's views: no history of its own
    m_document.GetHistory().AddAction(MakeFormatAction(style, std::move(change)));
    return true;
}

// The record type picks the action, and for box grids, borders and chart settings the style's
// class decides as well: an SBoxGrid becomes CFormatFieldsAction for a network style and
// CFormatBoxesAction for another one.
std::unique_ptr<CAction> CChartDocumentAdapter::MakeFormatAction(const CViewStyle& style, SStyleChange change)
{
    QString name = style.GetName();
    const bool network = dynamic_cast<const CNetworkViewStyle*>(&style) != nullptr;
    // The return type is spelled out because the branches make different action classes. With if
    // constexpr, each constructor is compiled just for the record type it takes.
    auto named = [&](auto&& records) -> std::unique_ptr<CAction> {
        using Records = std::decay_t<decltype(records)>;
        if constexpr (std::is_same_v<Records, StyleChange::SBoxGrid>) {
            if (network)
                return std::make_unique<CFormatFieldsAction>(name, std::move(records));
            return std::make_unique<CFormatBoxesAction>(name, std::move(records));
        } else if constexpr (std::is_same_v<Records, StyleChange::SConnector>) {
            return std::make_unique<CFormatLinesAction>(name, std::move(records));
        } else if constexpr (std::is_same_v<Records, StyleChange::SDependencies>) {
            return std::make_unique<CFormatDependencyLinesAction>(name, std::move(records));
        } else if constexpr (std::is_same_v<Records, StyleChange::SBorders>) {
            if (network)
                return std::make_unique<CFormatBordersListAction>(name, std::move(records));
            return std::make_unique<CFormatBordersAction>(name, std::move(records));
        } else if constexpr (std::is_same_v<Records, StyleChange::STextStyles>) {
            return std::make_unique<CFormatTextStylesAction>(name, std::move(records));
        } else if constexpr (std::is_same_v<Records, StyleChange::SChart>) {
            if (network)
                return std::make_unique<CFormatNetworkChartAction>(name, std::move(records));
            return std::make_unique<CFormatChartAction>(name, std::move(records));
        } else {
            // A record type without a branch above ends here, and the null makes the caller fall
            // back to the generic action.
            return nullptr;
        }
    };
    // The records leave the change before the visit, and the reset keeps a moved-from value out of
    // the change that the generic action may take over below.
    StyleChange::Records records = std::move(change.records);
    change.records = {};
    if (std::unique_ptr<CAction> action = std::visit(named, std::move(records)))
        return action;
    // The branches above only copied the name, so it is still whole here and can be moved.
    return std::make_unique<CFormatStyleAction>(std::move(name), std::move(change));
}
