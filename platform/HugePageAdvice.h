#pragma once

#include <cstddef>

// Asks the kernel to back the whole 2 MB pages inside a block with huge
// pages, where it grants them on request (transparent huge pages in
// "madvise" mode). A large buffer written once from its start to its end,
// as a file read whole, then takes a page fault every 2 MB instead of every
// 4 KB: 17 faults for a 33 MB chart file instead of 8,000. A hint only:
// where the system says no, or the block holds no whole 2 MB page, nothing
// changes, and the block's contents never do.
void AdviseHugePages(void* block, std::size_t bytes);

// Blocks from this size on are worth the advice.
inline constexpr std::size_t kHugePageAdviceBytes = std::size_t{4} << 20;
