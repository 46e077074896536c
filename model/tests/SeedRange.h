#pragma once

#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/UnderSanitizers.h"

// Under the address sanitizer (kUnderSanitizers) a test runs several times
// slower: a property test that tries many random cases may try fewer there,
// as long as every kind of case still comes up (the optimised run tries
// them all).
// The seeds a property test tries: 1 to a default last seed, or the range
// an environment variable gives ("1-20000") for a long run by hand; a long
// run goes on past a failing seed and names every one.
struct SSeedRange
{
    unsigned first = 1, last = 1;
    bool longRun = false;
};

inline SSeedRange SeedRangeFromEnvironment(const char* variable, unsigned defaultLast)
{
    SSeedRange range;
    range.last = defaultLast;
    const char* text = std::getenv(variable);
    if (text == nullptr || *text == 0)
        return range;
    unsigned first = 0, last = 0;
    char dash = 0;
    std::istringstream in(text);
    if (in >> first >> dash >> last && dash == '-' && first >= 1 && first <= last) {
        range.first = first;
        range.last = last;
        range.longRun = true;
    } else {
        ADD_FAILURE() << variable << " must read first-last, as 1-20000, not " << text;
    }
    return range;
}
