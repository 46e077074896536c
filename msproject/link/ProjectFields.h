#pragma once

class CMSProjectApp;
class CProjectData;

// Project-level values and custom field titles between the project model
// and a plan: the project driver (attached to a plan) carries the summary
// texts, settings and totals, the application driver the field titles.

// Every project value the plan gives: default times, currency, conversion
// factors, default units, critical-path settings, names and link path,
// summary texts, totals, dates and costs.
void ReadProjectFields(CMSProjectApp& project, CProjectData& model);
// After a task fetch: the totals, dates and costs again (baselines stay).
void ReadProjectTotals(CMSProjectApp& project, CProjectData& model);
// The values the plan takes from the chart: summary texts (five of them cut
// to 49 characters), conversion factors, default times, currency,
// critical-path settings (changed ones only) and the project start (or
// finish, for a plan scheduled from its finish) when it differs.
void WriteProjectFields(CMSProjectApp& project, const CProjectData& model);
// Microsoft Project's date conventions into the model's date formats: its
// date order (its 0 and 1 are the model's 1 and 0, 2 stays, anything else
// is month-day-year) and its two time-of-day texts.
void ReadApplicationInfo(CMSProjectApp& application, CProjectData& model);
// The custom field titles of the connected version: the plan's titles
// replace the model's, an empty one removes the model's.
void ReadFieldTitles(CMSProjectApp& application, CProjectData& model);
// The model's titles (the empty text for a field without one) into
// Microsoft Project; nothing before Microsoft Project 98.
void WriteFieldTitles(CMSProjectApp& application, const CProjectData& model);
// Connects to the linked plan and gives Microsoft Project the model's field
// titles (after the user changed them); false when nothing was written.
bool RefreshLinkedProject(const CProjectData& model);
