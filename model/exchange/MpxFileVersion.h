#pragma once

// The versions of the MPX exchange file the writer makes; its header record
// names "3.0" or "4.0".
enum class MpxFileVersion { Version3, Version4 };
