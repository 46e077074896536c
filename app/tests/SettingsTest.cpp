/*
 * Exercises the loading and saving of program settings against values in the registry. Most tests
 * load a settings object, change it, save it and load a second, fresh one to compare; others put
 * raw numbers into the store first to see what loading makes of them. Default field and column
 * titles live outside the settings object, in state shared by the process that saving and loading
 * also use, so tests that check them must reset them between the two steps. The association list
 * is also tested alone, without a store.
 */
#include "app/ProgramSettings.h"
#include "app/tests/AppFixture.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "platform/RegistryKey.h"

namespace {

// WriteValue puts its raw values below this key, so it has to match the key that LoadSettings
// reads.
const QString kProgramKey = QStringLiteral("Software\\Quorvane\\Tessival");

class SettingsTest : public AppEnvironment
{
protected:
    // The order is program folder, documents folder, home folder; the tests of the defaults and of
    // the stored program folder depend on it.
    CSettingsFolders Folders() const
    {
        return {QStringLiteral("/opt/tessival"), QStringLiteral("/home/ann/Documents"),
                QStringLiteral("/home/ann")};
    }

    // Starts from a new object each time, so what a test finds in it came from the store or from
    // the defaults, not from the object it saved.
    CProgramSettings Load() const
    {
        CProgramSettings settings;
        LoadSettings(settings, Folders());
        return settings;
    }

    // The names are those under which rollups and custom task fields are stored, so a test can
    // write a value by name and find the result by index.
    static int Field(const char* name) { return GetFieldTable().FindFieldNameIndex(QString::fromLatin1(name)); }

    // Bypasses SaveSettings, so a test can store numbers and names that no settings object would
    // hold. The ASSERT leaves only this helper on failure; the calling test runs on.
    static void WriteValue(const QString& subKey, const QString& name, quint32 value)
    {
        CRegistryKey key(RegistryRoot::CurrentUser, kProgramKey + QLatin1Char('\\') + subKey, CRegistryKey::ReadWrite);
        ASSERT_TRUE(key.WriteDWord(name, value));
    }
};

TEST_F(SettingsTest, NothingStoredGivesTheDefaults)
{
    const CProgramSettings settings = Load();
    EXPECT_EQ(settings.documentFolder, QStringLiteral("/home/ann/Documents"));
    EXPECT_EQ(settings.currentDocumentFolder, settings.documentFolder);
    EXPECT_EQ(settings.templateFolder,
              QStringLiteral("/home/ann/Documents")); // never the program's own folder
    EXPECT_EQ(settings.saveViews, ViewSaving::Save);
    EXPECT_EQ(settings.customTaskFields, (std::vector<int>{Field("Text1"), Field("Text2")}));
    EXPECT_EQ(settings.fileAssociations.GetCount(), 0);
    EXPECT_EQ(settings.siblingFlag, 0);

    // An empty documents folder moves both defaults on to the home folder, not to the program's.
    CProgramSettings noDocuments;
    LoadSettings(noDocuments, {QStringLiteral("/opt/tessival"), QString(), QStringLiteral("/home/ann")});
    EXPECT_EQ(noDocuments.documentFolder, QStringLiteral("/home/ann"));
    EXPECT_EQ(noDocuments.templateFolder, QStringLiteral("/home/ann"));
}

TEST_F(SettingsTest, AStoredProgramFolderCountsAsNoFolder)
{
    // Earlier versions stored the program's folder as the default.
    CProgramSettings saved = Load();
    // One folder ends in a slash and the other does not: both must be recognised as the program
    // folder "/opt/tessival" and replaced by the documents folder.
    saved.documentFolder = QStringLiteral("/opt/tessival/");
    saved.templateFolder = QStringLiteral("/opt/tessival");
    SaveSettings(saved);
    const CProgramSettings loaded = Load();
    EXPECT_EQ(loaded.documentFolder, QStringLiteral("/home/ann/Documents"));
    EXPECT_EQ(loaded.templateFolder, QStringLiteral("/home/ann/Documents"));
}

TEST_F(SettingsTest, StoredFoldersComeBackInOneFormAndTheRootStays)
{
    // In the last case the double slash becomes one, "." drops out and "x/.." cancels itself,
    // which leaves "/srv/charts". The root is its own case because taking off its trailing slash
    // would leave an empty path, which no longer names a folder.
    const struct
    {
        const char* stored;
        const char* loaded;
    } cases[] = {{"/", "/"}, {"/srv/charts/", "/srv/charts"}, {"/srv//charts/./x/..", "/srv/charts"}};
    for (const auto& c : cases) {
        CProgramSettings saved = Load();
        saved.documentFolder = saved.templateFolder = QString::fromLatin1(c.stored);
        SaveSettings(saved);
        const CProgramSettings loaded = Load();
        EXPECT_EQ(loaded.documentFolder, QString::fromLatin1(c.loaded)) << c.stored;
        EXPECT_EQ(loaded.templateFolder, QString::fromLatin1(c.loaded)) << c.stored;
    }
}

TEST_F(SettingsTest, EverythingComesBackAsItWasSaved)
{
    CProgramSettings saved = Load();
    saved.newView = QStringLiteral("Summary view");
    saved.createView = QStringLiteral("Costs: by phase");
    saved.documentFolder = QStringLiteral("/srv/charts");
    saved.templateFolder = QStringLiteral("/srv/templates");
    saved.saveViews = ViewSaving::Ask;
    saved.launchBrowser = 1;
    saved.thumbnail = 1;
    // Link paths name the values: '/', '\' and ':' all stand in names.
    saved.fileAssociations.Set(QStringLiteral("/home/ann/plans/bridge.mpp"), QStringLiteral("/home/ann/bridge.vok"));
    saved.fileAssociations.Set(QStringLiteral("<C:\\Plans\\road.mpp>\\Phase 2"), QStringLiteral("/home/ann/road.vok"));
    saved.fileAssociations.Set(QStringLiteral("::MSProject::"), QStringLiteral("/home/ann/active.vok"));
    // The comparison after loading is by position, so the order of this list must survive the
    // store as well as its members.
    saved.customTaskFields = {Field("Text3"), Field("Cost1"), Field("Flag2")};
    SetDefaultFieldTitle(Field("Text1"), QStringLiteral("Owner"));
    SetDefaultFieldTitle(FieldId::ProjectStart, QStringLiteral("Kick-off")); // "pStart"
    SetDefaultColumnTitle(BoxStyle::CriticalTask, QStringLiteral("Late"));
    SetDefaultColumnTitle(BoxStyle::FirstFlag, QStringLiteral("Flagged once")); // Flag1's title
    // The rollups are indexed by field number and hold the mode's code, not the enum value itself.
    saved.rollups[std::size_t(Field("Cost1"))] = RollupCode(RollupMode::LargestOrFirst);
    saved.rollups[std::size_t(Field("Start1"))] = RollupCode(RollupMode::Largest);
    SaveSettings(saved);
    // The titles are still in memory after saving. Without these two calls the title checks below
    // would pass even if loading restored nothing.
    ClearDefaultFieldTitles();
    ClearDefaultColumnTitles();

    const CProgramSettings loaded = Load();
    EXPECT_EQ(loaded.newView, saved.newView);
    EXPECT_EQ(loaded.createView, saved.createView);
    EXPECT_EQ(loaded.documentFolder, saved.documentFolder);
    EXPECT_EQ(loaded.templateFolder, saved.templateFolder);
    EXPECT_EQ(loaded.saveViews, ViewSaving::Ask);
    EXPECT_EQ(loaded.launchBrowser, 1);
    EXPECT_EQ(loaded.thumbnail, 1);
    ASSERT_EQ(loaded.fileAssociations.GetCount(), 3);
    // Looks each chart up by its source, so the loaded list may come back in another order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded.fileAssociations.FindChart(saved.fileAssociations.Source(i)), saved.fileAssociations.Chart(i));
    EXPECT_EQ(loaded.customTaskFields, saved.customTaskFields);
    EXPECT_EQ(GetDefaultFieldTitle(Field("Text1")), QStringLiteral("Owner"));
    EXPECT_EQ(GetDefaultFieldTitle(FieldId::ProjectStart), QStringLiteral("Kick-off"));
    EXPECT_EQ(GetDefaultColumnTitle(BoxStyle::CriticalTask), QStringLiteral("Late"));
    EXPECT_EQ(GetDefaultColumnTitle(BoxStyle::FirstFlag), QStringLiteral("Flagged once"));
    // Two titles were set as field titles, Text1 and ProjectStart; the third is Flag1's, set
    // through the FirstFlag column. The CriticalTask title is not counted here.
    EXPECT_EQ(DefaultFieldTitles().GetTitleCount(), 3);
    EXPECT_EQ(loaded.rollups, saved.rollups);
    // New charts start with the loaded rollups.
    const CProjectData chart;
    // The chart is constructed after Load, since it takes its rollups from what was loaded.
    EXPECT_EQ(chart.GetFieldRollup(Field("Start1")), RollupMode::Largest);
}

// The second save has to remove what the first one wrote. If it only wrote the entries present,
// "Owner" and "/a.mpp" would stay in the store and Load would bring them back.
TEST_F(SettingsTest, ListsAreRewrittenWhole)
{
    CProgramSettings settings = Load();
    SetDefaultFieldTitle(Field("Text1"), QStringLiteral("Owner"));
    settings.fileAssociations.Set(QStringLiteral("/a.mpp"), QStringLiteral("/a.vok"));
    SaveSettings(settings);
    // An empty title takes the entry away, so the title count below is 0 and not 1 with a blank
    // text.
    SetDefaultFieldTitle(Field("Text1"), QString());
    settings.fileAssociations.RemoveAll();
    settings.customTaskFields.clear();
    SaveSettings(settings);

    const CProgramSettings loaded = Load();
    EXPECT_TRUE(GetDefaultFieldTitle(Field("Text1")).isEmpty());
    EXPECT_EQ(DefaultFieldTitles().GetTitleCount(), 0);
    EXPECT_EQ(loaded.fileAssociations.GetCount(), 0);
    // An empty list stays empty: the defaults are only for a list never saved.
    EXPECT_TRUE(loaded.customTaskFields.empty());
}

TEST_F(SettingsTest, StoredValuesOutOfRangeAreReadSafely)
{
    // 7 matches no way of saving views. It loads as DoNotSave, not as the default Save that
    // applies when nothing is stored.
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SaveViews"), 7);
    const int cost1 = Field("Cost1"), start1 = Field("Start1"), text1 = Field("Text1");
    WriteValue(QStringLiteral("Rollup Fields"), QStringLiteral("Cost1"),
               RollupCode(RollupMode::SmallestOrLatest));                                   // kept
    WriteValue(QStringLiteral("Rollup Fields"), QStringLiteral("Cost2"), kRollupModeCount); // no such mode
    // 0x102 is 258. Cut down to a byte before the range check it would become 2 and pass for a
    // real mode, so the check has to see the full number.
    WriteValue(QStringLiteral("Rollup Fields"), QStringLiteral("Cost3"), 0x102); // low byte 2, but not 2
    WriteValue(QStringLiteral("Rollup Fields"), QStringLiteral("Start1"), 255);  // no such mode
    WriteValue(QStringLiteral("Rollup Fields"), QStringLiteral("Text1"),
               RollupCode(RollupMode::SumOrEarliest)); // text does not roll up
    WriteValue(QStringLiteral("Rollup Fields"), QStringLiteral("No Such Field"),
               RollupCode(RollupMode::SumOrEarliest));
    // A name that is not in the field table is skipped and adds no entry. As the list does hold
    // values, the defaults Text1 and Text2 do not come in either, and only Text5 remains.
    WriteValue(QStringLiteral("Custom Task Fields"), QStringLiteral("No Such Field"), 1);
    WriteValue(QStringLiteral("Custom Task Fields"), QStringLiteral("text5"), 1);  // any case

    const CProgramSettings loaded = Load();
    EXPECT_EQ(loaded.saveViews, ViewSaving::DoNotSave);
    EXPECT_EQ(loaded.rollups[std::size_t(cost1)], RollupCode(RollupMode::SmallestOrLatest));
    EXPECT_EQ(loaded.rollups[std::size_t(Field("Cost2"))], RollupCode(RollupMode::None));
    EXPECT_EQ(loaded.rollups[std::size_t(Field("Cost3"))], RollupCode(RollupMode::None));
    EXPECT_EQ(loaded.rollups[std::size_t(start1)], RollupCode(RollupMode::None));
    EXPECT_EQ(loaded.rollups[std::size_t(text1)], RollupCode(RollupMode::None));
    EXPECT_EQ(loaded.customTaskFields, std::vector<int>{Field("Text5")});
}

TEST_F(SettingsTest, TheOtherEditionsKeyIsReadButNeverCreated)
{
    // This load has to come before the probe: it shows that reading the other key's flag does not
    // create the key as a side effect.
    Load();
    CRegistryKey probe(RegistryRoot::CurrentUser, QStringLiteral("Software\\Quorvane"), CRegistryKey::Read);
    EXPECT_FALSE(probe.KeyExists(QStringLiteral("Morrendt")));

    // Opening for ReadWrite creates the key that was just shown to be absent, so the next load
    // finds a flag of 1 instead of the default 0.
    CRegistryKey sibling(RegistryRoot::CurrentUser, QStringLiteral("Software\\Quorvane\\Morrendt\\Options"),
                         CRegistryKey::ReadWrite);
    ASSERT_TRUE(sibling.WriteDWord(QStringLiteral("GotoProgram"), 1));
    EXPECT_EQ(Load().siblingFlag, 1);
}

// Needs no fixture, because the list is used in memory only. The second Set names the same chart
// in other letters, so b.mpp takes it over from a.mpp: one entry remains, with the chart's newer
// spelling, and looking up a.mpp gives an empty string.
TEST(FileAssociations, ASourceHasOneChartAndAChartOneSource)
{
    CFileAssociations associations;
    associations.Set(QStringLiteral("/plans/a.mpp"), QStringLiteral("/charts/a.vok"));
    associations.Set(QStringLiteral("/plans/b.mpp"), QStringLiteral("/charts/A.VOK")); // the same chart, in any case
    ASSERT_EQ(associations.GetCount(), 1);
    EXPECT_EQ(associations.FindChart(QStringLiteral("/PLANS/B.MPP")), QStringLiteral("/charts/A.VOK"));
    EXPECT_TRUE(associations.FindChart(QStringLiteral("/plans/a.mpp")).isEmpty());
}

} // namespace
