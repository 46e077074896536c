#pragma once

#include <algorithm>
#include <vector>

// Adds a field id to the fields a view shows unless it is there already:
// the list names each field once, however many cells and levels show it.
inline void AddUsedField(std::vector<int>& fields, int field)
{
    if (std::find(fields.begin(), fields.end(), field) == fields.end())
        fields.push_back(field);
}
