#pragma once

#include "document/DocumentLink.h"
#include "model/calendar/Calendar.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"

#include <QStringList>

#include <optional>
#include <vector>

// A link that opens whatever it is asked for and names its project
// "Bridge", and keeps the field lists it is asked to fetch.
class CFakeDocumentLink : public CDocumentLink
{
public:
    bool OpenLinkedDataSource(CProjectData& project, const QString& planName, const QString&,
                              const QString& file) override
    {
        opened << (planName.isEmpty() ? file : file + QLatin1Char('|') + planName);
        project.Summary().SetText(FieldId::ProjectName, QStringLiteral("C:\\plans\\Bridge.mpp"));
        return opens;
    }
    void CloseLinkedData(CProjectData&) override {}
    bool GetActivePlanLinkPath(QString& linkPath) override
    {
        linkPath = QStringLiteral("C:\\plans\\Bridge.mpp");
        return true;
    }
    bool HasPendingLinkChanges(const CProjectData&) override { return false; }
    void ClearPendingLinkChanges(CProjectData&) override {}
    bool IsOutOfDate(const CProjectData& project) override { return followsModel && project.IsOutOfDate(); }
    bool SaveLinkedPlan(CProjectData&) override { return true; }
    void SetChangedFields(CProjectData&, const std::vector<int>& fields) override
    {
        pushedFields.push_back(fields);
    }
    void SetChangedFieldValues(CProjectData&, const std::vector<int>& values) override
    {
        pushedValues.push_back(values);
    }

    bool RefreshesAfterEdits(const CProjectData&) override { return refreshAfterEdits; }
    bool RefetchFromProject(CProjectData& project) override
    {
        ++refetches;
        project.SetOutOfDate(false);
        project.PlanLink().detachedOldKeys = detachOldKeys;
        project.PlanLink().detachedNewKeys = detachNewKeys;
        return true;
    }

    bool ReadCalendarFromPlan(CProjectData& project) override
    {
        if (!planCalendar)
            return false;
        project.GetCalendar() = *planCalendar;
        return true;
    }
    bool WriteCalendarToPlan(const CProjectData& project, const CCalendar&) override
    {
        calendarsWritten.push_back(project.GetCalendar());
        return takesCalendar;
    }

    QString NearestInstalledVersion(const QString& stored, bool) override
    {
        return nearestVersion.isEmpty() ? stored : nearestVersion;
    }

    bool RefetchTaskFields(CProjectData&, int, const std::vector<int>& fields) override
    {
        refetchedTaskFields.push_back(fields);
        return true;
    }

    QStringList opened;
    bool followsModel = false; // out of date while the model says so
    bool refreshAfterEdits = false;
    int refetches = 0;
    std::optional<CCalendar> planCalendar;   // the plan's, when it can be read
    // Keys a refetch that leaves the plan gives the tasks anew.
    std::vector<CTaskKey> detachOldKeys, detachNewKeys;
    bool takesCalendar = true;               // the plan takes a calendar it is given
    std::vector<CCalendar> calendarsWritten; // in the order they were given
    bool opens = true;
    QString nearestVersion; // the installed version nearest to any stored one; empty keeps it
    std::vector<std::vector<int>> pushedFields;
    // The value given with each field list: how many views show each field.
    std::vector<std::vector<int>> pushedValues;
    std::vector<std::vector<int>> refetchedTaskFields;
};
