/*
 * Answers each name of a Microsoft Project version from one table, whose row is picked by the
 * version's row number. The lookup by version string goes the other way, comparing the same
 * table's texts for the known versions, so both directions stay in step.
 */
#include "msproject/fields/PlanVersionNames.h"

#include <array>
#include <cstddef>

namespace {

struct SVersionRow
{
    const char* displayName;
    const char* version;
    const char* applicationProgId;
    const char* projectProgId;
};

// The order must match PlanVersionRow. Row 0 has empty names but still gives the automation
// classes of Microsoft Project 98. Two rows share the display name "Microsoft Project 2003"; only
// "11.0b" and "11.0" tell them apart.
const std::array<SVersionRow, kPlanVersionCount> kVersions = {{
    {"", "", "MSProject.Application.8", "MSProject.Project.8"},
    {"Microsoft Project 4", "4.0", "MSProject.Application.4", "MSProject.Project.4"},
    {"Microsoft Project 4.1 (Project 95)", "4.1", "MSProject.Application.4_1", "MSProject.Project.4_1"},
    {"Microsoft Project 98", "8.0", "MSProject.Application.8", "MSProject.Project.8"},
    {"Microsoft Project 2000", "9.0", "MSProject.Application.9", "MSProject.Project.9"},
    {"Microsoft Project 2002", "10.0", "MSProject.Application.10", "MSProject.Project.9"},
    {"Microsoft Project 2003", "11.0b", "MSProject.Application.10", "MSProject.Project.9"},
    {"Microsoft Project 2003", "11.0", "MSProject.Application.11", "MSProject.Project.9"},
    {"Microsoft Project 2007", "12.0", "MSProject.Application.12", "MSProject.Project.9"},
}};

const SVersionRow& RowOf(PlanVersion version)
{
    return kVersions[static_cast<std::size_t>(HasPlanVersionRow(version) ? PlanVersionRow(version) : 0)];
}

} // namespace

QString GetMSProjectDisplayName(PlanVersion version)
{
    return QString::fromLatin1(RowOf(version).displayName);
}

QString GetMSProjectVersionName(PlanVersion version)
{
    return QString::fromLatin1(RowOf(version).version);
}

PlanVersion PlanVersionFromString(const QString& text)
{
    for (const PlanVersion version : kKnownPlanVersions) {
        // The whole text must match: "8.0" is found, "8" is not.
        if (text == QLatin1String(RowOf(version).version))
            return version;
    }
    return PlanVersion::None;
}

QString GetMSProjectApplicationProgId(PlanVersion version)
{
    return QString::fromLatin1(RowOf(version).applicationProgId);
}

QString GetMSProjectProjectProgId(PlanVersion version)
{
    return QString::fromLatin1(RowOf(version).projectProgId);
}
