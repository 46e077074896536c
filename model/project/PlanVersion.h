#pragma once

#include <array>

// The versions of Microsoft Project the plan link knows, oldest first. They
// compare by age: "from Microsoft Project 2000 on" is
// `version >= PlanVersion::Project2000`, and the versions before 98 answer
// through the older automation members. Each has its version string
// (Project98 is "8.0", Project2007 "12.0").
//
// None: no version known (no link yet, or a version string the link does not
// know). Unanswered: a Microsoft Project that runs but did not say which
// version it is (it shows a dialog box); it sorts below every other value.
// Project 2003 has two rows: Project2003b is never installed nor running, and
// is reached only when an instance reports "11.0b" itself.
enum class PlanVersion : int {
    Unanswered = -1,
    None = 0,
    Project4 = 1,    // "4.0"
    Project95 = 2,   // "4.1"
    Project98 = 3,   // "8.0"
    Project2000 = 4, // "9.0"
    Project2002 = 5, // "10.0"
    Project2003b = 6,
    Project2003 = 7, // "11.0"
    Project2007 = 8, // "12.0"
};

// Rows of a table by version: None is row 0, Project2007 the last.
constexpr int kPlanVersionCount = 9;

constexpr int PlanVersionRow(PlanVersion version)
{
    return static_cast<int>(version);
}

// Whether a table by version has a row for it (None has one, Unanswered none).
constexpr bool HasPlanVersionRow(PlanVersion version)
{
    return version >= PlanVersion::None && PlanVersionRow(version) < kPlanVersionCount;
}

// Every version the link knows, oldest first (None left out).
constexpr std::array<PlanVersion, kPlanVersionCount - 1> kKnownPlanVersions = {
    PlanVersion::Project4,    PlanVersion::Project95,    PlanVersion::Project98,   PlanVersion::Project2000,
    PlanVersion::Project2002, PlanVersion::Project2003b, PlanVersion::Project2003, PlanVersion::Project2007,
};
