#include "model/fields/FieldIds.h"
#include "model/fields/FieldTable.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/ExchangeFields.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/TransferChart.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/tests/LinkDialogAnswers.h"
#include "msproject/tests/PlanFixture.h"
#include "msproject/tests/PlanVersionPrint.h"
#include "msproject/tests/StandInScope.h"
#include "platform/Profile.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryStore.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "platform/automation/ObjectRegistry.h"
#include "styles/FieldSet.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Pins the localised names by value, because Microsoft Project matches them as text. The same
// language can give a different name in another version: language 12 has "Nº propre" for the
// unique id in Project95 but "UniqueID" in Project98.
TEST(ExchangeNames, LocalisedNamesByVersionAndLanguage)
{
    struct Case
    {
        LanguageName which;
        PlanVersion version;
        int languageId;
        // No value means that there is no name for this language. That differs from a present but
        // empty string, which the last row expects.
        std::optional<QString> expected;
    };
    using V = PlanVersion;
    // Languages 29 and 6 share one Project95 name, and language 0 still gets an English one. The
    // last row casts the number after NoGroup, a value outside the named ones, and expects an
    // empty string rather than no value.
    const Case cases[] = {
        {LanguageName::UniqueId, V::Project98, 12, QStringLiteral("UniqueID")},
        {LanguageName::Equals, V::Project98, 12, QStringLiteral("Égal à")},
        {LanguageName::UniqueId, V::Project95, 12, QStringLiteral("Nº propre")},
        {LanguageName::SubprojectFile, V::Project95, 29, QStringLiteral("Underprojektfil")},
        {LanguageName::SubprojectFile, V::Project95, 6, QStringLiteral("Underprojektfil")},
        {LanguageName::SubprojectFile, V::Project2007, 7, QStringLiteral("SubprojectFile")},
        {LanguageName::NoGroup, V::Project2007, 7, QStringLiteral("Ohne Gruppe")},
        {LanguageName::GreaterThan, V::Project2007, 17, QStringLiteral("より大きい")},
        {LanguageName::NoGroup, V::Project2007, 13, std::nullopt},
        {LanguageName::NoGroup, V::Project2007, 9, QStringLiteral("No Group")},
        {LanguageName::Equals, V::Project2007, 0, QStringLiteral("equals")},
        {static_cast<LanguageName>(static_cast<int>(LanguageName::NoGroup) + 1), V::Project2007, 9,
         QString()},
    };
    for (const Case& c : cases) {
        // Without the trace a failure would show only the two names, not which row of the table
        // they came from.
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.which) << " " << c.version << " " << c.languageId);
        EXPECT_EQ(GetLanguageFieldName(c.which, c.version, c.languageId), c.expected);
    }
}

// A column name depends on field, version and the skipFour flag. No value means that the version
// has no such column: Deadline has none in Project98 and gets one in Project2000.
TEST(ExchangeNames, ColumnNamesByVersion)
{
    struct Case
    {
        int field;
        PlanVersion version;
        bool skipFour;
        std::optional<QString> expected;
    };
    // These expected names come from the field table itself, so rewording a field there does not
    // break the test. What stays pinned is whether the column keeps the name as it is or loses its
    // spaces.
    const QString resourceNames = FieldNameOf(FieldId::ResourceNames);
    const QString costRateTable = FieldNameOf(222);
    QString regularWork = FieldNameOf(FieldId::RegularWork);
    // RegularWork is expected without spaces, whereas ResourceNames and field 222 are expected
    // exactly as the field table has them.
    regularWork.remove(QLatin1Char(' '));
    using V = PlanVersion;
    // Field 110 appears twice for Project2003: with skipFour it has no column, without it the name
    // comes back with its spaces removed. "Subproject File" in Project95 keeps its space, so the
    // removal does not hold for every version.
    const Case cases[] = {
        {FieldId::PercentComplete, V::Project2007, false, QStringLiteral("PercentComplete")},
        {20, V::Project98, false, QStringLiteral("LevelingDelay")},
        {FieldId::ResourceNames, V::Project2007, false, resourceNames},
        {222, V::Project2007, false, costRateTable},
        {FieldId::RegularWork, V::Project2007, false, regularWork},
        {FieldId::Subproject, V::Project95, false, QStringLiteral("Subproject File")},
        {150, V::Project95, false, std::nullopt},
        {FieldId::Deadline, V::Project98, false, std::nullopt},
        {FieldId::Deadline, V::Project2000, false, FieldNameOf(FieldId::Deadline)},
        {FieldId::Status, V::Project2000, false, std::nullopt},
        {231, V::Project2002, false, QStringLiteral("CVPercent")},
        {110, V::Project2003, true, std::nullopt},
        {110, V::Project2003, false, QString(FieldNameOf(110)).remove(QLatin1Char(' '))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " at " << c.version);
        EXPECT_EQ(ExchangeColumnName(c.field, c.version, c.skipFour), c.expected);
    }
}

// The order of the fields counts as much as their number, since each field stands for a column of
// the exchanged rows. The test therefore pins the size, the first two fields and the last one.
TEST(ExchangeNames, FieldListsByVersion)
{
    // Turns a field set into plain numbers in list order, so that whole lists can be compared and
    // printed by the test macros.
    const auto ids = [](const CFieldSet& set) {
        std::vector<int> fields;
        for (int i = 0; i < set.GetSize(); ++i)
            fields.push_back(set.GetFieldNumber(i));
        return fields;
    };
    struct Case
    {
        PlanVersion version;
        bool exportList;
        size_t size;
        // Tells the import order from the export order: in Project98 field 222 comes last on
        // import but second on export, with 161 fields both ways.
        int second;
        int last;
    };
    // 22 + 4 + 15 + 17 + 5 + 5 + 4 + 1 fields up to Microsoft Project 95.
    using V = PlanVersion;
    const Case cases[] = {
        {V::Project95, false, 73, 47, 112},    {V::Project95, true, 73, 47, 112},
        {V::Project98, false, 161, 47, 222},   {V::Project98, true, 161, 222, 218},
        {V::Project2000, false, 162, 47, 227}, {V::Project2007, true, 163, 222, 229},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << (c.exportList ? " export" : " import"));
        CFieldSet set;
        // The last argument false asks for the full list; the short export list is built
        // separately below with true.
        c.exportList ? BuildExportFieldList(set, c.version, false)
                     : BuildImportFieldList(set, c.version, false);
        const std::vector<int> fields = ids(set);
        // Has to stop the test when the size is wrong, because fields[0], fields[1] and back() are
        // undefined on a list that is too short.
        ASSERT_EQ(fields.size(), c.size);
        EXPECT_EQ(fields[0], FieldId::Id);
        EXPECT_EQ(fields[1], c.second);
        EXPECT_EQ(fields.back(), c.last);
    }
    // The short export list has just four fields, in this order.
    CFieldSet shortSet;
    BuildExportFieldList(shortSet, PlanVersion::Project95, true);
    EXPECT_EQ(ids(shortSet), (std::vector<int>{23, 85, 14, 115}));
    // GetFieldFormat takes a position, not a field number: position 3 is field 115 with format 1,
    // and position 0 is field 23 with format 1063.
    EXPECT_EQ(shortSet.GetFieldFormat(3), 1);
    EXPECT_EQ(shortSet.GetFieldFormat(0), 1063);

    // Covers the three cases of a carriage return: alone between letters, already followed by a
    // line feed, and at the very end. A lone one gains its line feed, while the existing pair must
    // not be doubled.
    QString text = QStringLiteral("a\rb\r\nc\r");
    NormaliseLineBreaks(text);
    EXPECT_EQ(text, QStringLiteral("a\r\nb\r\nc\r\n"));
}

// Project2003 and Project2003b share the number 11.0 in names and in the registry path. A version
// without a set-up plan or a macro security key gives an empty string, which callers have to check
// before using it as a file name or key.
TEST(ExchangeNames, VersionedAndSetUpNames)
{
    EXPECT_EQ(MakeVersionedName(QStringLiteral("Quorvane Update View"), PlanVersion::Project2003),
              QStringLiteral("Quorvane Update View 11.0"));
    EXPECT_EQ(MakeVersionedName(QStringLiteral("QuorvaneTemp"), PlanVersion::Project2003b),
              QStringLiteral("QuorvaneTemp 11.0"));
    EXPECT_EQ(GetSetupPlanName(PlanVersion::Project95, false), QStringLiteral("SetupVOK41.mpp"));
    EXPECT_EQ(GetSetupPlanName(PlanVersion::Project2003b, true), QStringLiteral("RemoveVOK2003.mpp"));
    EXPECT_EQ(GetSetupPlanName(PlanVersion::Project4, false), QString());
    EXPECT_EQ(GetMacroSecurityKey(PlanVersion::Project2000),
              QStringLiteral("Software\\Microsoft\\Office\\9.0\\MS Project\\Security"));
    EXPECT_EQ(GetMacroSecurityKey(PlanVersion::Project2003b),
              QStringLiteral("Software\\Microsoft\\Office\\11.0\\MS Project\\Security"));
    EXPECT_EQ(GetMacroSecurityKey(PlanVersion::Project98), QString());
}

// The stand-in Microsoft Project 2007 in the process's registry, its
// organizer's store and the user's registry in temporary folders.
class MSProjectPlansTest : public ::testing::Test
{
protected:
    ~MSProjectPlansTest() override { m_app.Release(); }

    static std::shared_ptr<CMSProjectServer> Server() { return CStandInScope::Server(); }

    // Judges the set-up by what was really installed, the versioned update view in the global
    // organizer store, and not by what the user was told. Without a server the answer is false.
    bool IsSetUp()
    {
        const auto server = Server();
        if (!server)
            return false;
        SOrganizerStore store = server->GlobalStore();
        return store.Views().count(QStringLiteral("Quorvane Update View 12.0")) == 1;
    }

    // Returns a value, so it can only use EXPECT: the ASSERT macros need a void function. The file
    // is closed, and so flushed, when the local QFile is destroyed on return, before a caller
    // opens the path.
    QString WriteSmallPlan()
    {
        const QString path = m_files.filePath(QStringLiteral("Small.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SmallPlanXml());
        return path;
    }

    // Gives no value when the read fails, so a test can tell a setting that is absent from one
    // that is 0.
    std::optional<quint32> SecurityLevel()
    {
        CRegistryKey key(RegistryRoot::CurrentUser, GetMacroSecurityKey(PlanVersion::Project2007),
                         CRegistryKey::Read);
        quint32 level = 0;
        // The condition is evaluated first, so level already holds the value read when the
        // optional is made from it.
        return key.ReadDWord(QStringLiteral("Level"), level) ? std::optional<quint32>(level) : std::nullopt;
    }

    CStandInScope m_standIn;
    QTemporaryDir m_files;
    CScopedRegistryRoot m_registry;
    CRecordingUiServices m_ui;
    CMSProjectApp m_app;
};

// Runs set-up and removal twice, once without a macro security level in the registry and once with
// level 3. Each step has to leave that setting as it found it, including leaving it absent.
TEST_F(MSProjectPlansTest, SetUpThenRemovalPutsTheSecurityLevelBack)
{
    struct Case
    {
        const char* name;
        std::optional<quint32> before;
    };
    // A running Microsoft Project is the one set up, and stays running.
    ASSERT_TRUE(m_app.Connect(QStringLiteral("12.0")));
    // The absent case has to come first. A case without a level writes nothing and deletes
    // nothing, so after the "high" case the 3 would still be in the registry.
    for (const Case& c : {Case{"absent", std::nullopt}, Case{"high", 3u}}) {
        SCOPED_TRACE(c.name);
        if (c.before) {
            CRegistryKey key(RegistryRoot::CurrentUser, GetMacroSecurityKey(PlanVersion::Project2007),
                             CRegistryKey::ReadWrite);
            ASSERT_TRUE(key.WriteDWord(QStringLiteral("Level"), *c.before));
        }
        // Cleared in each round so that the count of one below refers to this set-up alone.
        m_ui.messages.clear();
        // The first argument chooses removal and the second silence, as the calls in this test
        // show: false, false installs and reports, true, true removes without a word.
        SetupMSProject(false, false);
        EXPECT_TRUE(IsSetUp());
        // The user asked for it: it says that it worked.
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(
            m_ui.LastMessage(),
            QStringLiteral("Microsoft Project 2007 is set up: Tessival can link charts to its plans now."));
        EXPECT_EQ(SecurityLevel(), c.before) << "the user's own setting comes back";
        // Checks that the server survived the set-up, and also guards the two uses of the pointer
        // that follow.
        ASSERT_NE(Server(), nullptr);
        EXPECT_TRUE(Server()->Plans().empty()) << "the set-up plan was closed again";
        // The switch has to be on again after the set-up, or the user's running Microsoft Project
        // would be left in a changed state.
        EXPECT_EQ(Server()->Switch(AppMember::Interruptions), CVariant::FromBool(true));
        m_ui.messages.clear();
        // Removal also brings the next round back to a state without the view, so its IsSetUp
        // check proves something.
        SetupMSProject(true, true);
        EXPECT_FALSE(IsSetUp());
        EXPECT_EQ(SecurityLevel(), c.before);
        EXPECT_TRUE(m_ui.messages.empty()) << "silently: " << m_ui.LastMessage().toStdString();
    }
}

TEST_F(MSProjectPlansTest, WithoutMicrosoftProjectTheSetUpSaysSoUnlessSilent)
{
    for (const char* progId : {"MSProject.Application", "MSProject.Application.12"})
        AutomationRegistry().UnregisterClass(QLatin1String(progId));
    // The silent call comes first: the message list is still empty then, so no clearing is needed
    // to show that it said nothing.
    SetupMSProject(false, true);
    EXPECT_TRUE(m_ui.messages.empty());
    SetupMSProject(false, false);
    EXPECT_EQ(m_ui.LastMessage(), LoadResourceString(StringId::MSProjectNotInstalled));
}

// Applying the update view is what notices the missing components. The same call is made twice,
// first with the offer declined and then with it accepted.
TEST_F(MSProjectPlansTest, AMissingSetUpIsOfferedAndTheOfferTellsAboutMacros)
{
    ASSERT_TRUE(m_app.Connect(QStringLiteral("12.0")));
    m_ui.answers = {ID::NO};
    // Declining makes the call fail and asks nothing further: exactly one message is recorded.
    EXPECT_FALSE(m_app.ApplyUpdateView(QStringLiteral("Quorvane Update View")));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(
        m_ui.messages[0].text,
        QStringLiteral("Microsoft Project 2007 has not been configured to enable us to seamlessly exchange "
                       "information.\r\n\r\nWould you like to configure Microsoft Project 2007 now ?\r\n\r\n"
                       "(If Microsoft Project 2007 prompts you to enable macros, you must choose 'Enable "
                       "Macros'. If Tessival appears to stop functioning, switch to Microsoft Project 2007 "
                       "and select 'Enable Macros'.)"));
    EXPECT_EQ(m_ui.messages[0].helpId, 133);

    // Yes installs the components, and the view then applies.
    ASSERT_TRUE(m_app.NewPlan(false));
    m_ui.answers = {ID::YES};
    // The caller passes the bare view name and the link adds the version, so the plan ends up
    // showing the view with " 12.0" after it.
    EXPECT_TRUE(m_app.ApplyUpdateView(QStringLiteral("Quorvane Update View")));
    EXPECT_TRUE(IsSetUp());
    EXPECT_EQ(Server()->ActivePlan()->CurrentView(), QStringLiteral("Quorvane Update View 12.0"));
    EXPECT_EQ(Server()->Switch(AppMember::Interruptions), CVariant::FromBool(true))
        << "the switch turned off is back on";
}

// Three imports of the same file: the link's own map before the set-up, a map that exists nowhere,
// and the link's own map after the set-up. What is said to the user differs each time.
TEST_F(MSProjectPlansTest, ImportRefusedTwiceOffersTheSetUpOnceThenExplainsSecurity)
{
    ASSERT_TRUE(m_app.Connect(QStringLiteral("12.0")));
    const QString scratch = m_files.filePath(QStringLiteral("scratch.txt"));
    QFile file(scratch);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One row of tab-separated values, ended by a line break.
    file.write("1\t1\tDig\t0\n");
    // Closing flushes the row to disk; the import opens the file by its path and would otherwise
    // find it empty.
    file.close();
    // Before the set-up even the link's own import map is missing: the
    // set-up is offered, and declined nothing more is said.
    m_ui.answers = {ID::NO};
    EXPECT_FALSE(m_app.ImportIntoPlan(scratch, QStringLiteral("Quorvane Import Table1"), {}, false, true,
                                      false, true));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.contains(QStringLiteral("Would you like to configure")));
    m_ui.messages.clear();

    m_ui.answers = {ID::YES};
    // Accepting the offer installs the components, but no set-up can supply this map, so the
    // import still fails. The second message then explains the security settings instead of making
    // the offer again.
    EXPECT_FALSE(m_app.ImportIntoPlan(scratch, QStringLiteral("No Such Map"), {}, false, true, false, false));
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_TRUE(m_ui.messages[0].text.contains(QStringLiteral("Would you like to configure")));
    EXPECT_TRUE(m_ui.messages[1].text.startsWith(
        QStringLiteral("The VOK chart failed to transfer to Microsoft Project.\n\n"
                       "This could be because your security settings")));

    // With the components installed the link's own import map reads the file.
    m_ui.messages.clear();
    EXPECT_TRUE(m_app.ImportIntoPlan(scratch, QStringLiteral("Quorvane Import Table1"), {}, false, true,
                                     false, true));
    EXPECT_TRUE(m_ui.messages.empty());
    // The test never opened a plan itself, so the import has to leave an active one behind. The
    // row read from the file is there as the task with unique id 1, at the first level.
    ASSERT_NE(Server()->ActivePlan(), nullptr);
    EXPECT_EQ(m_app.GetTaskOutlineLevel(1), 1);
}

// An export needs a table defined in Microsoft Project first. The test defines one that fails and
// one that works under the same name, then writes the plan's rows through the second.
TEST_F(MSProjectPlansTest, ExportThroughADefinedTable)
{
    ASSERT_TRUE(m_app.Connect(QStringLiteral("12.0")));
    // Silent, so that the message list can still be expected empty at the end of the test.
    SetupMSProject(false, true);
    ASSERT_TRUE(m_app.OpenPlan(WriteSmallPlan(), false, true, false));
    std::vector<int> fields = {FieldId::Id, FieldId::Name, FieldId::ResourceNames, FieldId::Status, 9999};
    EXPECT_FALSE(m_app.DefineExchangeTable(QStringLiteral("QuorvaneTemp 12.0"), fields, {}, 0))
        << "a field Microsoft Project does not know fails its column";
    // The failed definition must not shorten the caller's list, even though a column was refused.
    EXPECT_EQ(fields.size(), 5u);
    fields = {FieldId::Id, FieldId::Name, FieldId::Duration};
    // Uses the name of the failed table again: a definition that failed must not block the next
    // one.
    ASSERT_TRUE(m_app.DefineExchangeTable(QStringLiteral("QuorvaneTemp 12.0"), fields, {}, 0));

    const QString path = m_files.filePath(QStringLiteral("rows.txt"));
    ASSERT_TRUE(m_app.ExportThroughTable(path, QStringLiteral("QuorvaneTemp 12.0"), false, true));
    QFile rows(path);
    ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(rows.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Beds"))) << text.toStdString();
    // One line break for each of the small plan's three tasks, the unique ids 10, 11 and 12.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 3) << text.toStdString();

    // A refused export leaves no file behind.
    const QString refused = m_files.filePath(QStringLiteral("refused.txt"));
    EXPECT_FALSE(m_app.ExportThroughTable(refused, QStringLiteral("Missing 12.0"), false, true));
    EXPECT_FALSE(QFile::exists(refused));
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
}

// Tasks are addressed by unique id, which stays with a task, while the id is its row number and
// shifts. The steps build on each other: the selection, the levels and the row numbers left by one
// are used by the next.
TEST_F(MSProjectPlansTest, TasksByUniqueIdAndTheSelection)
{
    ASSERT_TRUE(m_app.Connect(QStringLiteral("12.0")));
    ASSERT_TRUE(m_app.OpenPlan(WriteSmallPlan(), false, true, false));
    // Unique id 12 is the third row of the plan.
    EXPECT_EQ(m_app.GetTaskIdOf(12), 3);
    EXPECT_EQ(m_app.GetTaskOutlineLevel(12), 2);
    EXPECT_EQ(m_app.GetTaskPredecessorsOf(12), QStringLiteral("11FS+1d"));
    // A unique id no task has.
    EXPECT_EQ(m_app.GetTaskOutlineLevel(99), 0);
    // Every lookup has its own answer for a missing task: level 0, id -1, an empty text, and false
    // for a write.
    EXPECT_EQ(m_app.GetTaskIdOf(99), -1);
    EXPECT_EQ(m_app.GetTaskPredecessorsOf(99), QString());
    EXPECT_FALSE(m_app.SetTaskField(99, FieldId::Name, CVariant::FromText(QStringLiteral("x"))));

    // Selects the task as well, which is why GetSelectedTask can report its unique id and write
    // its level into the argument.
    EXPECT_TRUE(m_app.SetTaskFieldFilter(12));
    int level = 0;
    EXPECT_EQ(m_app.GetSelectedTask(level), 12);
    EXPECT_EQ(level, 2);
    EXPECT_FALSE(m_app.SetTaskFieldFilter(99));

    m_app.OutdentTask(12, 1);
    EXPECT_EQ(m_app.GetTaskOutlineLevel(12), 1);
    // Undoes the outdent, so the task is back at level 2 for the steps that follow.
    m_app.IndentTask(12, 1);
    EXPECT_EQ(m_app.GetTaskOutlineLevel(12), 2);
    int id = 0;
    int uid = 0;
    // level still holds the 2 read from the selection. The new task's id and unique id come back
    // through the last two arguments.
    ASSERT_TRUE(m_app.AddTaskAndRead(QStringLiteral("Water"), 0, level, id, uid));
    // Three tasks were there, so the new one becomes row 4.
    EXPECT_EQ(id, 4);
    EXPECT_EQ(m_app.GetTaskIdOf(uid), 4);
    EXPECT_TRUE(m_app.SetTaskField(uid, FieldId::Name, CVariant::FromText(QStringLiteral("Watering"))));

    // Row steps: copy the selected row and paste it as a new task.
    EXPECT_TRUE(m_app.SetTaskFieldFilter(11));
    EXPECT_TRUE(m_app.SelectRowStep(1, true));
    // A difference of 1 between the last and first row means that two rows are selected.
    EXPECT_EQ(Server()->SelectionLast() - Server()->SelectionFirst(), 1);
    // Narrows the selection to one row again. Copying the two rows selected before would paste two
    // tasks, and the check expects one.
    EXPECT_TRUE(m_app.SelectCurrentRow());
    EXPECT_TRUE(m_app.CopyRows());
    EXPECT_TRUE(m_app.PasteRows());
    EXPECT_EQ(Server()->PastedUniqueIds().size(), 1u);
    EXPECT_TRUE(m_app.CalculatePlan());
    EXPECT_TRUE(m_app.SetRowTarget(1, -1));
    // Set directly on the server, past the link, so that GetDateOrder has to translate Microsoft
    // Project's own value into the link's DateOrder.
    ASSERT_TRUE(
        PutProperty(Server().get(), AppMember::DateOrder, CVariant::FromI2(PlanDateOrder::DayMonthYear))
            .Ok());
    EXPECT_EQ(m_app.GetDateOrder(), DateOrder::DayMonthYear) << "Microsoft Project's 0";

    // Deleting Dig with its subtasks released keeps them in the plan.
    m_app.DeleteTask(10, true);
    EXPECT_EQ(m_app.GetTaskIdOf(10), -1);
    // Task 11 moves up from level 2 to level 1 and from row 2 to row 1, because its summary task
    // above it is gone.
    EXPECT_EQ(m_app.GetTaskOutlineLevel(11), 1);
    EXPECT_EQ(m_app.GetTaskIdOf(11), 1);
    EXPECT_FALSE(m_app.HasSubprojects());
    EXPECT_TRUE(m_ui.messages.empty());
}

// Follows TransferChart through its two questions, whether to transfer and into which file. The
// type chosen in the file dialog decides the version of Microsoft Project.
TEST_F(MSProjectPlansTest, TransferAsksThenOffersOneFileTypePerVersion)
{
    // Microsoft Project 2000 installed beside the running stand-in 2007.
    AutomationRegistry().RegisterClass(QStringLiteral("MSProject.Application.9"),
                                       [] { return DispatchPtr(); });
    ASSERT_TRUE(m_app.Connect(QStringLiteral("12.0")));
    SPlanFileRequest shown;
    // Stands in for the file dialog. It keeps the request for the checks below and answers through
    // the path and type references; shown is declared first because the lambda holds a reference
    // to it.
    const CPlanFileAnswer newPlan([&shown](const SPlanFileRequest& request, QString& path, int& type) {
        shown = request;
        path = QStringLiteral("/plans/new.mpp");
        // Types count from 0, so this picks Microsoft Project 2000 although the dialog suggested
        // entry 1, the running 2007. The result shows that the answer wins over the suggestion.
        type = 0;
        return true;
    });
    QString path = QStringLiteral("/plans/old.mpp");
    m_ui.answers = {ID::CANCEL};
    EXPECT_EQ(TransferChart(path).failure, SVersionChoice::Failure::Cancelled);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.startsWith(
        QStringLiteral("This VOK chart is currently linked to '/plans/old.mpp'.")));
    EXPECT_EQ(m_ui.messages[0].helpId, 134);

    QString selfContained;
    EXPECT_EQ(TransferChart(selfContained).version, PlanVersion::Project2000)
        << "the first file type is Microsoft Project 2000";
    // The list was not cleared, so index 1 is the question of this second transfer. An empty path
    // gives the self-contained wording, a filled one names the linked plan.
    EXPECT_TRUE(
        m_ui.messages[1].text.startsWith(QStringLiteral("This VOK chart is currently self-contained.\n\n")));
    // The chosen path is written back into the caller's string.
    EXPECT_EQ(selfContained, QStringLiteral("/plans/new.mpp"));
    EXPECT_EQ(shown.title, QStringLiteral("Save Microsoft Project plan"));
    EXPECT_EQ(shown.fileTypes, QStringList({QStringLiteral("Microsoft Project 2000|*.mpp|"),
                                            QStringLiteral("Microsoft Project 2007|*.mpp|")}));
    EXPECT_EQ(shown.selectedType, 1) << "the running version";
    EXPECT_EQ(shown.defaultExtension, QStringLiteral("mpp"));

    {
        // Cancelling the file dialog cancels the transfer.
        const CPlanFileAnswer cancel([](const SPlanFileRequest&, QString&, int&) { return false; });
        EXPECT_EQ(TransferChart(selfContained).failure, SVersionChoice::Failure::Cancelled);
    }
    // Takes out the class registered at the start, so that it does not stay in the registry after
    // this test.
    AutomationRegistry().UnregisterClass(QStringLiteral("MSProject.Application.9"));
}
