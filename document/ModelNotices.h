#pragma once

#include <QString>

class CReadContext;

// The model returns what the user is to be told and never shows it itself;
// the document shows it here, as the model's callers should.

// Shows each notice of the report in a warning box of its own, in order.
void ShowNotices(const CReadContext& report);

// The report's messages a line each, as a box lists them: a damaged file
// may give a remark for every line, and the first ones tell what is wrong,
// so past twenty the rest are counted.
QString ListedMessages(const CReadContext& report);

// Lets the status texts the model reports while it works reach the status
// bar, for as long as the report lives.
void ShowStatusReports(CReadContext& report);
