/*
 * Holds the shared find settings, created on the first call.
 */
#include "document/FindSettings.h"

SFindSettings& FindSettings()
{
    static SFindSettings settings;
    return settings;
}
