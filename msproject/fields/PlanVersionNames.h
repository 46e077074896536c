#pragma once

#include "model/project/PlanVersion.h"

#include <QString>

// What names each version of Microsoft Project: its display name
// ("Microsoft Project 98"), its version string ("8.0") and the automation
// classes of its application and of its plans ("MSProject.Application.8").
// A version without a row (Unanswered) takes None's: empty names.
QString GetMSProjectDisplayName(PlanVersion version);
// "12.0" for Microsoft Project 2007; empty for None and Unanswered.
QString GetMSProjectVersionName(PlanVersion version);
// The version of the exact version string; None when none matches.
PlanVersion PlanVersionFromString(const QString& text);
QString GetMSProjectApplicationProgId(PlanVersion version);
QString GetMSProjectProjectProgId(PlanVersion version);
