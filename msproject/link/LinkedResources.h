#pragma once

#include <QString>

#include <vector>

class CProjectData;

// A linked chart's resources change in its plan first (by unique id), then
// in the chart. A resource is added or changed as CProjectData::SetResource
// does: a new one takes the unique id the plan gave it, a change sends the
// plan only the texts that changed, and nothing goes to the plan for an
// empty new row or a change of the ID alone. Deleted resources go from the
// plan, which marks the chart out of date until the next fetch; from the
// chart itself when the plan cannot be reached.
int SetLinkedResource(CProjectData& project, int id, int uid, const QString& name, const QString& initials,
                      const QString& group);
void DeleteLinkedResources(CProjectData& project, const std::vector<int>& uids);
