/*
 * Pins how numbers become ordinals, letters, Roman numerals and page labels, and how a path is
 * shortened for display. The functions are free and the style is a plain int, so the tables also
 * cover codes outside the known styles.
 */
#include "model/format/Numbering.h"

#include <gtest/gtest.h>

namespace {

TEST(Numbering, OrdinalSuffixes)
{
    // The last two digits decide before the last one: 11, 12, 13 and 111 take th, while 21 and 101
    // take st.
    const std::pair<int, const char*> cases[] = {{1, "st"},  {2, "nd"},   {3, "rd"},  {4, "th"},    {11, "th"},
                                                 {12, "th"}, {13, "th"},  {21, "st"}, {101, "st"},  {111, "th"},
                                                 {1001, "st"}, {22, "nd"}, {0, "th"}, {2013, "th"}};
    for (const auto& [n, suffix] : cases)
        EXPECT_EQ(GetOrdinalSuffix(n), QLatin1String(suffix)) << n;
}

TEST(Numbering, StylesOfNumbers)
{
    // Letters have no zero digit, so z (26) is followed by aa (27), and az (52) by ba (53). Zero
    // has neither a letter nor a Roman form and falls back to 0.
    const struct {
        int n, style;
        const char* text;
    } cases[] = {
        {1, 3, "a"},     {26, 3, "z"},       {27, 3, "aa"},      {52, 3, "az"},  {53, 3, "ba"},
        {4, 5, "iv"},    {1999, 5, "mcmxcix"}, {1999, 6, "MCMXCIX"}, {0, 5, "0"}, {0, 3, "0"},
        {22, 2, "22ND"}, {7, 4, "G"},        {12, 0, "12"},      {12, 9, "12"},  {-3, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumberInStyle(c.n, c.style), QLatin1String(c.text)) << c.n << " style " << c.style;
}

TEST(Numbering, PageNumbers)
{
    EXPECT_EQ(FormatPageNumber(1, 2, 5, 13), QStringLiteral("Page 2 of 5"));
    // The first argument numbers the first page, so page 2 of a run starting at 10 is 10 + 2 - 1 =
    // 11.
    EXPECT_EQ(FormatPageNumber(10, 2, 5, 3), QStringLiteral("Page 11"));
    EXPECT_EQ(FormatPageNumber(1, 3, 7, 16), QStringLiteral("3rd Page of 7"));
    EXPECT_EQ(FormatPageNumber(1, 2, 5, 12), QStringLiteral("II/V"));
    EXPECT_EQ(FormatPageNumber(1, 4, 5, 4), QStringLiteral("Page iv"));
    EXPECT_EQ(FormatPageNumber(3, 2, 5, 99), QStringLiteral("4"));
    QStringList names;
    FillPageNumberStyleNames(names);
    EXPECT_EQ(names.size(), 17);
}

TEST(Numbering, FileNameStyles)
{
    const QString path = QStringLiteral("C:\\dir\\plan.vok");
    EXPECT_EQ(FormatFileNameDisplay(path, 0), QStringLiteral("plan"));
    EXPECT_EQ(FormatFileNameDisplay(path, 1), QStringLiteral("plan.vok"));
    EXPECT_EQ(FormatFileNameDisplay(path, 2), QStringLiteral("C:\\dir\\plan"));
    EXPECT_EQ(FormatFileNameDisplay(path, 3), path);
    // The dot in the folder a.b must not be taken for the start of an extension.
    EXPECT_EQ(FormatFileNameDisplay(QStringLiteral("/home/a.b/plan"), 1), QStringLiteral("plan"));
    EXPECT_EQ(FormatFileNameDisplay(path, 7), QStringLiteral("plan"));
}

} // namespace
