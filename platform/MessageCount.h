#pragma once

// Counts the message boxes shown while it lives, through whichever service
// is in force, so that a caller can tell whether the user was told anything
// (a failure reported once, not twice). Counts nest: an outer count sees
// the boxes an inner one saw.
class CMessageCount
{
public:
    CMessageCount();
    ~CMessageCount();
    CMessageCount(const CMessageCount&) = delete;
    CMessageCount& operator=(const CMessageCount&) = delete;

    int Count() const { return m_count; }

private:
    friend class CCountingUiServices;
    CMessageCount* m_outer;
    int m_count = 0;
};
