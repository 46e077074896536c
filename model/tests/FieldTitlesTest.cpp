/*
 * Checks the titles users give to fields and box styles, and the field lists built from them.
 * Titles live in a project's CFieldTitles or in program-wide defaults that can be copied into it;
 * a field without a title shows its catalogue name. Flag box styles share their titles with the
 * flag fields, so a change through one is seen through the other. The later tests check the order
 * of the chooser list and which fields each filter lets through.
 */
#include "model/fields/FieldTitles.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldChooser.h"
#include "model/fields/FieldIds.h"
#include "model/tests/ProjectTestSupport.h"

#include <algorithm>
#include <iterator>

namespace {

class FieldTitlesTest : public ProjectTest
{
protected:
    // The defaults are shared by the whole process, so they are emptied after each test to keep
    // one test's titles out of the next.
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
    EXPECT_EQ(GetFieldTitle(&titles, FieldId::Text1), QStringLiteral("Text1"));
    titles.SetTitle(FieldId::Text1, QStringLiteral("Supplier"));
    titles.SetTitle(FieldId::Text1, QStringLiteral("Vendor")); // replaces, never duplicates
    EXPECT_EQ(titles.GetTitleCount(), 1);
    EXPECT_EQ(GetFieldTitle(&titles, FieldId::Text1), QStringLiteral("Vendor"));
    EXPECT_EQ(GetFieldTitle(nullptr, FieldId::Text1), QStringLiteral("Text1"));
    titles.Remove(FieldId::Text1);
    EXPECT_EQ(GetFieldTitle(&titles, FieldId::Text1), QStringLiteral("Text1"));
    titles.Remove(FieldId::Text1); // absent: nothing happens
    // Field numbers outside the valid range are ignored, below zero as well as far above it, so
    // the count stays at 0.
    titles.SetTitle(-3, QStringLiteral("bad"));
    titles.SetTitle(70000, QStringLiteral("bad"));
    EXPECT_EQ(titles.GetTitleCount(), 0);
}

TEST_F(FieldTitlesTest, FlagBoxStylesAreFlagFieldTitles)
{
    CFieldTitles titles;
    // The offset counts from 0, so FirstFlag + 3 is the fourth flag. Its title is stored as that
    // of the field Flag4, and the count of column titles therefore stays at 0.
    titles.SetColumnTitle(BoxStyle::FirstFlag + 3, QStringLiteral("Approved"));
    EXPECT_EQ(titles.GetTitle(FieldId::Flag4), QStringLiteral("Approved")); // "Flag4"
    EXPECT_EQ(titles.GetColumnTitleCount(), 0);
    EXPECT_EQ(titles.GetColumnDisplayTitle(BoxStyle::FirstFlag + 3), QStringLiteral("Approved"));
    EXPECT_EQ(titles.GetColumnDisplayTitle(BoxStyle::FirstFlag + 4), QStringLiteral("Flag5"));
    titles.SetColumnTitle(BoxStyle::CriticalTask, QStringLiteral("On the path"));
    EXPECT_EQ(titles.GetColumnTitleCount(), 1);
    EXPECT_EQ(titles.GetColumnDisplayTitle(BoxStyle::CriticalTask), QStringLiteral("On the path"));
    EXPECT_EQ(titles.GetColumnDisplayTitle(BoxStyle::CriticalMilestone),
              QStringLiteral("Critical Milestone"));
    // kCount is one past the last style and has no name to fall back on.
    EXPECT_TRUE(titles.GetColumnDisplayTitle(BoxStyle::kCount).isEmpty());
    // Box-style numbers come from files: ones past the 37 styles are not kept.
    titles.SetColumnTitle(BoxStyle::kCount, QStringLiteral("Nothing"));
    titles.SetColumnTitle(-1, QStringLiteral("Nothing"));
    // The one title left is that of CriticalTask, set above.
    EXPECT_EQ(titles.GetColumnTitleCount(), 1);

    std::vector<SFieldChoice> list;
    FillFieldCombo(list, {}, &titles);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const SFieldChoice& e) {
        return e.field == FieldId::Flag4 && e.title == QStringLiteral("Approved");
    }));

    titles.SetTitle(FieldId::Text1, QStringLiteral("Supplier"));
    // Clears the titles of the flag fields along with the box styles' own, since flag box styles
    // keep theirs there.
    titles.ClearColumnTitles();
    EXPECT_EQ(titles.GetColumnTitleCount(), 0);
    EXPECT_TRUE(titles.GetTitle(FieldId::Flag4).isEmpty());
    EXPECT_EQ(titles.GetTitle(FieldId::Text1), QStringLiteral("Supplier")); // other fields keep theirs
}

TEST_F(FieldTitlesTest, DefaultsCopyIntoAProject)
{
    SetDefaultFieldTitle(FieldId::Text1, QStringLiteral("Supplier"));
    SetDefaultColumnTitle(BoxStyle::CriticalTask, QStringLiteral("Hot"));
    SetDefaultColumnTitle(BoxStyle::FirstFlag, QStringLiteral("Checked")); // "Flag1"
    EXPECT_EQ(GetDefaultFieldTitle(FieldId::Flag1), QStringLiteral("Checked"));

    CFieldTitles titles;
    titles.SetTitle(FieldId::Flag2, QStringLiteral("Own flag title"));
    // Replaces the whole set of column titles, flag fields included: a flag title without a
    // default is removed, not kept.
    titles.CopyDefaultColumnTitles();
    EXPECT_EQ(titles.GetColumnTitle(BoxStyle::CriticalTask), QStringLiteral("Hot"));
    EXPECT_EQ(titles.GetTitle(FieldId::Flag1), QStringLiteral("Checked"));
    EXPECT_TRUE(titles.GetTitle(FieldId::Flag2).isEmpty()); // the defaults have none for "Flag2"
    // Needed for the remaining fields, since the column copy is concerned only with box styles and
    // flags.
    titles.CopyDefaults();
    EXPECT_EQ(titles.GetTitle(FieldId::Text1), QStringLiteral("Supplier"));

    // Takes the default titles of the flag fields with it but leaves those of other fields, so
    // Text1 has to be removed by itself.
    ClearDefaultColumnTitles();
    EXPECT_TRUE(GetDefaultColumnTitle(BoxStyle::CriticalTask).isEmpty());
    EXPECT_TRUE(GetDefaultFieldTitle(FieldId::Flag1).isEmpty());
    EXPECT_EQ(GetDefaultFieldTitle(FieldId::Text1), QStringLiteral("Supplier"));
    RemoveDefaultFieldTitle(FieldId::Text1);
    EXPECT_TRUE(GetDefaultFieldTitle(FieldId::Text1).isEmpty());
}

std::vector<int> Fields(const SFieldChooserOptions& options, const CFieldTitles* titles = nullptr)
{
    return CreateFieldCombo(options, titles);
}

bool Has(const std::vector<int>& fields, int field)
{
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// A field that is not in the list gets the list's size, a position behind every entry. The checks
// for direct neighbours fail if the first of the two is missing.
int PositionOf(const std::vector<int>& fields, int field)
{
    return static_cast<int>(std::find(fields.begin(), fields.end(), field) - fields.begin());
}

TEST_F(FieldTitlesTest, NumberedFieldsFollowInNumberOrder)
{
    const std::vector<int> all = Fields({});
    // Sorted purely as text, "Text10" and "Text11" would come between "Text1" and "Text2"; the
    // list must go by the number at the end instead.
    const int texts[] = {FieldId::Text1, FieldId::Text2,  FieldId::Text3, FieldId::Text4,
                         FieldId::Text5, FieldId::Text6,  FieldId::Text7, FieldId::Text8,
                         FieldId::Text9, FieldId::Text10, FieldId::Text11}; // "Text1" ... "Text11"
    for (std::size_t i = 1; i < std::size(texts); ++i)
        EXPECT_EQ(PositionOf(all, texts[i - 1]) + 1, PositionOf(all, texts[i])) << texts[i];
    EXPECT_EQ(PositionOf(all, FieldId::Flag10) + 1,
              PositionOf(all, FieldId::Flag11));               // "Flag10", then "Flag11"
    EXPECT_FALSE(Has(all, -10));                               // no placeholder is left
    EXPECT_FALSE(Has(all, FieldRange::PageConnector));
    EXPECT_FALSE(Has(all, FieldId::Notes)); // "Notes" holds no value
    EXPECT_FALSE(Has(all, FieldRange::Blank));
    EXPECT_TRUE(Has(Fields({.includeBlank = true}), FieldRange::Blank));

    // A user title without digits leaves its family.
    CFieldTitles titles;
    titles.SetTitle(FieldId::Text2, QStringLiteral("Supplier")); // "Text2"
    const std::vector<int> titled = Fields({}, &titles);
    // With Text2 renamed the family closes the gap, and Text3 follows Text1 directly.
    EXPECT_EQ(PositionOf(titled, FieldId::Text1) + 1, PositionOf(titled, FieldId::Text3));
    EXPECT_LT(PositionOf(titled, FieldId::Start),
              PositionOf(titled, FieldId::Text2)); // "Start" < "Supplier" < "Text1"
    EXPECT_LT(PositionOf(titled, FieldId::Text2), PositionOf(titled, FieldId::Text1));
}

// The two lists are samples, not the full result: a field named in neither is not checked.
struct FilterCase
{
    const char* name;
    SFieldChooserOptions options;
    std::vector<int> present;
    std::vector<int> absent;
};

TEST_F(FieldTitlesTest, FiltersByList)
{
    // The filters go by more than the kind of value. Text only drops Name and the other built-in
    // texts but keeps Text1, and the date filter passes Start and Finish but not Date1 or
    // EarlyStart. The blank entry appears only where includeBlank asks for it, with specialOnly
    // too. Designated initializers must keep the order in which the options are declared.
    const FilterCase cases[] = {
        {"special only",
         {.specialOnly = true, .includeBlank = true},
         {FieldRange::Blank, FieldRange::PageConnector},
         {FieldId::Name, FieldId::Id}},
        {"special only without blank",
         {.specialOnly = true},
         {FieldRange::PageConnector},
         {FieldRange::Blank}},
        {"page and document fields",
         {.rangeMode = 2},
         {FieldId::ProjectName, FieldId::ProjectStart, FieldId::ProjectComments},
         {FieldRange::Blank, FieldId::Name, FieldId::TaskResourceInfo}},
        {"page fields with blank",
         {.rangeMode = 2, .includeBlank = true},
         {FieldRange::Blank, FieldId::ProjectName},
         {FieldRange::PageConnector}},
        {"text only",
         {.includeBlank = true, .textOnly = true},
         {FieldRange::Blank, FieldId::Text1, FieldId::Text10},
         {FieldId::Name, FieldId::Vok, FieldId::Project, FieldId::Subproject, FieldId::OutlineNumber,
          FieldId::Id, FieldId::Start}},
        {"identifier",
         {.identifier = true},
         {FieldId::Id, FieldId::UniqueId, FieldId::Name, FieldId::Text1},
         {FieldId::Project, FieldId::Subproject, FieldId::Hyperlink, FieldId::HyperlinkHref, FieldId::Contact,
          FieldId::Start, FieldId::ResourceNames}},
        {"resource",
         {.includeBlank = true, .resource = true},
         {FieldRange::Blank, FieldId::ResourceNames, FieldId::ResourceInitials, FieldId::ResourceGroup,
          FieldId::Text1},
         {FieldId::Name, FieldId::Vok, FieldId::OutlineNumber, FieldId::Hyperlink, FieldId::Contact,
          FieldId::Id}},
        {"date",
         {.date = true},
         {FieldId::Start, FieldId::Finish},
         {FieldId::ConstraintDate, FieldId::Created, FieldId::Date1, FieldId::Date10, FieldId::EarlyStart,
          FieldId::LateFinish, FieldId::PreleveledStart, FieldId::PreleveledFinish, FieldId::Resume,
          FieldId::ResumeNoEarlierThan, FieldId::Name}},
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
    // The case table cannot notice extra entries, so the size proves that the blank and the page
    // connector are all there is.
    EXPECT_EQ(special.size(), 2u);
}

} // namespace
