#pragma once

// Where the network chart's time bands show their headings: above the
// chart, below it or at both ends. The time scale stores it as a number;
// a number outside the set shows no band headings.
enum class BandHeadings { Top = 0, Bottom = 1, Both = 2 };

constexpr bool HeadingsAtTop(BandHeadings headings)
{
    return headings == BandHeadings::Top || headings == BandHeadings::Both;
}

constexpr bool HeadingsAtBottom(BandHeadings headings)
{
    return headings == BandHeadings::Bottom || headings == BandHeadings::Both;
}
