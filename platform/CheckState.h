#pragma once

// The state of a check box. Dialog records and stored settings keep it as
// its number; a mixed box stands for values that differ, and only a
// three-state box shows it.
enum class CheckState { Unchecked = 0, Checked = 1, Mixed = 2 };

constexpr int CheckCode(CheckState state)
{
    return static_cast<int>(state);
}

// A stored number read back; numbers that name no state read as unchecked.
constexpr CheckState CheckStateOf(int code)
{
    if (code == CheckCode(CheckState::Checked))
        return CheckState::Checked;
    if (code == CheckCode(CheckState::Mixed))
        return CheckState::Mixed;
    return CheckState::Unchecked;
}

constexpr CheckState CheckOf(bool checked)
{
    return checked ? CheckState::Checked : CheckState::Unchecked;
}
