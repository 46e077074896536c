#include "platform/ProgramHeap.h"

#include <malloc.h>

void SetProgramHeapSettings()
{
    // Either setting turns off the allocator's own adjustment of both.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapTopKeptBytes));
}
