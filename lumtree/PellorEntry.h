#pragma once

// The chart control library's one entry: readies the control class
// "LumTreeChart" (its notification record for queued signals). Calling it
// more than once is harmless; its result is always 1.
int PellorEntry();
