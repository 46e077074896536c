// The subprojects and links of a linked model again from what its plan gave,
// and the link's version and refetch count.
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/project/PlanLinkTexts.h"
#include "model/xml/ReadContext.h"

#include <QSet>

namespace {

// A list the plan cut short ends in "..": the whole one is asked for.
bool IsCutShort(const QString& text)
{
    return text.endsWith(QLatin1String(".."));
}

} // namespace

void CProjectData::RebuildLinksAfterFetch(CPlanLinkTexts* plan)
{
    if (plan != nullptr && plan->Version() < PlanVersion::Project2000)
        plan = nullptr;
    RebuildSubprojectsFromTasks();
    ApplySubprojectOutlineOffsets(plan != nullptr);
    RemoveAllLinks();
    // The plan's lists use commas and its own number words. While the views
    // show dependency fields, links to tasks the chart does not hold stay.
    const QChar separator = QLatin1Char(',');
    const bool keepOutside = IsLinked() && m_planLink.dependencyFields;
    for (int i = 1; i < GetTaskCount(); ++i) {
        CTaskFieldValues& task = *GetTask(i);
        QString predecessors = task.GetPredecessorText();
        QString successors = task.GetSuccessorText();
        if (plan != nullptr && (IsCutShort(predecessors) || IsCutShort(successors))) {
            QString fullPredecessors, fullSuccessors;
            if (plan->GetProjectTaskLinkTexts(GetTaskUID(i), fullPredecessors, fullSuccessors)) {
                if (IsCutShort(predecessors))
                    predecessors = fullPredecessors;
                if (IsCutShort(successors))
                    successors = fullSuccessors;
            }
        }
        if (!predecessors.isEmpty())
            ParseLinkFieldWith(FieldId::UniqueIdPredecessors, predecessors, i, m_links, true, separator,
                               nullptr, m_importNumberFormat, nullptr, keepOutside);
        if (!successors.isEmpty())
            ParseLinkFieldWith(FieldId::UniqueIdSuccessors, successors, i, m_links, true, separator, nullptr,
                               m_importNumberFormat, nullptr, keepOutside);
    }
    SetCurrentRow(0);
}

void CProjectData::ClearLinksAndSubprojects(PlanVersion version)
{
    RemoveAllLinks();
    if (version >= PlanVersion::Project2000)
        LowerSubprojectOutlineOffsets();
    RemoveAllSubprojects();
}
