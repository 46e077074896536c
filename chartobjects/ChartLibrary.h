#pragma once

// The chart library's place in its host: a chain of links, one per module
// whose classes the host's archives may name. The library adds its link when
// it is loaded and takes it out when it is unloaded; a host that is itself a
// plain library (not linked to the chart library as a module of its own
// chain) calls InitChartWndExtDLL from its initialisation to add the library
// to the chain again.

#include "chartobjects/ChartObject.h"

#include <string_view>
#include <vector>

struct CChartLibraryLink
{
    const char* module;                                     // "chart"
    const CChartClass* (*findClass)(std::string_view name); // the module's classes by name
};

// The links in the order they were added.
const std::vector<const CChartLibraryLink*>& ChartLibraryChain();

// Adds a new link for the library to the chain and returns it; it stays until the library is unloaded.
const CChartLibraryLink* InitChartWndExtDLL();
