#include "model/fields/FieldChooser.h"
#include "model/fields/FieldTitles.h"
#include "model/tests/ProjectTestSupport.h"

#include <algorithm>
#include <iterator>

namespace {

class FieldTitlesTest : public ProjectTest
{
protected:
    ~FieldTitlesTest() override
    {
        ClearDefaultFieldTitles();
        ClearDefaultColumnTitles();
        DefaultFieldTitles() = CFieldTitles();
    }
};

TEST_F(FieldTitlesTest, TitlesFallBackToCatalogueNames)
{
    CProjectData project;
    CFieldTitles& titles = project.FieldTitles();
    EXPECT_EQ(GetFieldTitle(&titles, 51), QStringLiteral("Text1"));
    titles.SetTitle(51, QStringLiteral("Supplier"));
    titles.SetTitle(51, QStringLiteral("Vendor")); // replaces, never duplicates
    EXPECT_EQ(titles.GetTitleCount(), 1);
    EXPECT_EQ(GetFieldTitle(&titles, 51), QStringLiteral("Vendor"));
    EXPECT_EQ(GetFieldTitle(nullptr, 51), QStringLiteral("Text1"));
    titles.Remove(51);
    EXPECT_EQ(GetFieldTitle(&titles, 51), QStringLiteral("Text1"));
    titles.Remove(51); // absent: nothing happens
    titles.SetTitle(-3, QStringLiteral("bad"));
    titles.SetTitle(70000, QStringLiteral("bad"));
    EXPECT_EQ(titles.GetTitleCount(), 0);
}

TEST_F(FieldTitlesTest, FlagBoxStylesAreFlagFieldTitles)
{
    CFieldTitles titles;
    titles.SetColumnTitle(12, QStringLiteral("Approved"));
    EXPECT_EQ(titles.GetTitle(75), QStringLiteral("Approved")); // "Flag4"
    EXPECT_EQ(titles.GetColumnTitleCount(), 0);
    EXPECT_EQ(titles.GetColumnDisplayTitle(12), QStringLiteral("Approved"));
    EXPECT_EQ(titles.GetColumnDisplayTitle(13), QStringLiteral("Flag5"));
    titles.SetColumnTitle(0, QStringLiteral("On the path"));
    EXPECT_EQ(titles.GetColumnTitleCount(), 1);
    EXPECT_EQ(titles.GetColumnDisplayTitle(0), QStringLiteral("On the path"));
    EXPECT_EQ(titles.GetColumnDisplayTitle(1), QStringLiteral("Critical Milestone"));
    EXPECT_TRUE(titles.GetColumnDisplayTitle(37).isEmpty());
    // Box-style numbers come from files: ones past the 37 styles are not kept.
    titles.SetColumnTitle(37, QStringLiteral("Nothing"));
    titles.SetColumnTitle(-1, QStringLiteral("Nothing"));
    EXPECT_EQ(titles.GetColumnTitleCount(), 1);

    std::vector<SFieldChoice> list;
    FillFieldCombo(list, {}, &titles);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const SFieldChoice& e) {
        return e.field == 75 && e.title == QStringLiteral("Approved");
    }));

    titles.SetTitle(51, QStringLiteral("Supplier"));
    titles.ClearColumnTitles();
    EXPECT_EQ(titles.GetColumnTitleCount(), 0);
    EXPECT_TRUE(titles.GetTitle(75).isEmpty());
    EXPECT_EQ(titles.GetTitle(51), QStringLiteral("Supplier")); // other fields keep theirs
}

TEST_F(FieldTitlesTest, DefaultsCopyIntoAProject)
{
    SetDefaultFieldTitle(51, QStringLiteral("Supplier"));
    SetDefaultColumnTitle(0, QStringLiteral("Hot"));
    SetDefaultColumnTitle(9, QStringLiteral("Checked")); // "Flag1"
    EXPECT_EQ(GetDefaultFieldTitle(72), QStringLiteral("Checked"));

    CFieldTitles titles;
    titles.SetTitle(73, QStringLiteral("Own flag title"));
    titles.CopyDefaultColumnTitles();
    EXPECT_EQ(titles.GetColumnTitle(0), QStringLiteral("Hot"));
    EXPECT_EQ(titles.GetTitle(72), QStringLiteral("Checked"));
    EXPECT_TRUE(titles.GetTitle(73).isEmpty()); // the defaults have none for "Flag2"
    titles.CopyDefaults();
    EXPECT_EQ(titles.GetTitle(51), QStringLiteral("Supplier"));

    ClearDefaultColumnTitles();
    EXPECT_TRUE(GetDefaultColumnTitle(0).isEmpty());
    EXPECT_TRUE(GetDefaultFieldTitle(72).isEmpty());
    EXPECT_EQ(GetDefaultFieldTitle(51), QStringLiteral("Supplier"));
    RemoveDefaultFieldTitle(51);
    EXPECT_TRUE(GetDefaultFieldTitle(51).isEmpty());
}

std::vector<int> Fields(const SFieldChooserOptions& options, const CFieldTitles* titles = nullptr)
{
    return CreateFieldCombo(options, titles);
}

bool Has(const std::vector<int>& fields, int field)
{
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

int PositionOf(const std::vector<int>& fields, int field)
{
    return static_cast<int>(std::find(fields.begin(), fields.end(), field) - fields.begin());
}

TEST_F(FieldTitlesTest, NumberedFieldsFollowInNumberOrder)
{
    const std::vector<int> all = Fields({});
    const int texts[] = {51, 54, 57, 60, 63, 66, 67, 68, 69, 70, 199}; // "Text1" ... "Text11"
    for (std::size_t i = 1; i < std::size(texts); ++i)
        EXPECT_EQ(PositionOf(all, texts[i - 1]) + 1, PositionOf(all, texts[i])) << texts[i];
    EXPECT_EQ(PositionOf(all, 81) + 1, PositionOf(all, 174)); // "Flag10", then "Flag11"
    EXPECT_FALSE(Has(all, -10));                               // no placeholder is left
    EXPECT_FALSE(Has(all, 232));
    EXPECT_FALSE(Has(all, 15)); // "Notes" holds no value
    EXPECT_FALSE(Has(all, 233));
    EXPECT_TRUE(Has(Fields({.includeBlank = true}), 233));

    // A user title without digits leaves its family.
    CFieldTitles titles;
    titles.SetTitle(54, QStringLiteral("Supplier")); // "Text2"
    const std::vector<int> titled = Fields({}, &titles);
    EXPECT_EQ(PositionOf(titled, 51) + 1, PositionOf(titled, 57));
    EXPECT_LT(PositionOf(titled, 35), PositionOf(titled, 54)); // "Start" < "Supplier" < "Text1"
    EXPECT_LT(PositionOf(titled, 54), PositionOf(titled, 51));
}

struct FilterCase
{
    const char* name;
    SFieldChooserOptions options;
    std::vector<int> present;
    std::vector<int> absent;
};

TEST_F(FieldTitlesTest, FiltersByList)
{
    const FilterCase cases[] = {
        {"special only", {.specialOnly = true, .includeBlank = true}, {233, 232}, {14, 23}},
        {"special only without blank", {.specialOnly = true}, {232}, {233}},
        {"page and document fields", {.rangeMode = 2}, {240, 245, 268}, {233, 14, 269}},
        {"page fields with blank", {.rangeMode = 2, .includeBlank = true}, {233, 240}, {232}},
        {"text only", {.includeBlank = true, .textOnly = true}, {233, 51, 70}, {14, 16, 84, 26, 102, 23, 35}},
        {"identifier", {.identifier = true}, {23, 86, 14, 51}, {84, 26, 127, 130, 112, 35, 49}},
        {"resource", {.includeBlank = true, .resource = true}, {233, 49, 50, 113, 51}, {14, 16, 102, 127, 112, 23}},
        {"date", {.date = true}, {35, 36}, {18, 93, 147, 156, 37, 40, 223, 224, 99, 101, 14}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> fields = Fields(c.options);
        for (int field : c.present)
            EXPECT_TRUE(Has(fields, field)) << field;
        for (int field : c.absent)
            EXPECT_FALSE(Has(fields, field)) << field;
    }
    const std::vector<int> special = Fields({.specialOnly = true, .includeBlank = true});
    EXPECT_EQ(special.size(), 2u);
}

} // namespace
