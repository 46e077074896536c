#pragma once

// What the program does with a chart's changed views when it closes: save
// them, leave them, or ask. The settings keep it as its number
// ("SaveViews"); a stored number outside the set reads as DoNotSave.
enum class ViewSaving { Save = 0, DoNotSave = 1, Ask = 2 };

constexpr ViewSaving ViewSavingOf(int code)
{
    return code >= static_cast<int>(ViewSaving::Save) && code <= static_cast<int>(ViewSaving::Ask)
               ? static_cast<ViewSaving>(code)
               : ViewSaving::DoNotSave;
}
