#pragma once

#include <malloc.h>

// Bytes the heap holds for the program now; the difference across a piece
// of work is what that work keeps.
inline double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}
