#pragma once

#include "lumtree/LumTreeRecords.h"
#include "lumtree/LumTreeStyleRecords.h"

#include <cstdint>

// Copying the masked fields of the format records, each driven by a table
// of (mask bit, field). Every copy returns true when a value changed.

bool CopyBoxFormat(const LumTreeBoxFormat& from, LumTreeBoxFormat& to, std::uint32_t mask);
bool CopyEdgeFormat(const LumTreeEdgeFormat& from, LumTreeEdgeFormat& to, std::uint32_t mask);
// Path, corner style and size, then per line (in, out, common) its colour,
// style, width, from arrow and to arrow, one mask bit each from 0x8.
bool CopyConnector(const LumTreeConnector& from, LumTreeConnector& to, std::uint32_t mask);
bool CopyChartAttrs(const LumTreeChartAttrs& from, LumTreeChartAttrs& to, std::uint32_t mask);
