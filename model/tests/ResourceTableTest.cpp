// The resource table and the texts of task assignments.
#include "model/format/NumberFormat.h"
#include "model/project/ResourceNameList.h"
#include "model/project/ResourceTable.h"
#include "model/tests/ProjectTestSupport.h"
#include "platform/DataExchange.h"
#include "platform/UiServices.h"

namespace {

const QChar kSeparator = AssignmentSeparator();

// Gives the text that stored assignments have, built with the table's own separator, so
// expectations hold whatever character that is.
QString Stored(std::initializer_list<const char*> entries)
{
    QStringList pieces;
    for (const char* entry : entries)
        pieces << QString::fromUtf8(entry);
    return pieces.join(kSeparator);
}

// Each test starts with three resources whose unique IDs (3, 7, 9) differ from both their IDs (1,
// 2, 3) and their indexes (0, 1, 2), so mixing up the three kinds of number shows. Stored
// assignment texts refer to the unique IDs. Ann Lee and Bob share a group on purpose.
class ResourceTableTest : public ProjectTest
{
protected:
    ResourceTableTest()
    {
        table.Add(1, 3, QStringLiteral("Ann Lee"), QStringLiteral("AL"), QStringLiteral("Design"));
        table.Add(2, 7, QStringLiteral("Bob"), QStringLiteral("B"), QStringLiteral("Design"));
        table.Add(3, 9, QStringLiteral("Crane"), QStringLiteral("CR"), QStringLiteral("Plant"));
    }

    // Lists the IDs in table order, which need not be ascending.
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const CResourceTable::SResource& resource : table.Resources())
            ids.push_back(resource.id);
        return ids;
    }

    CResourceTable table;
    CNumberFormat format; // the file forms: "." and English words
};

TEST_F(ResourceTableTest, IdsAndUniqueIds)
{
    // The next ID is one above the highest in use, while the next unique ID is the lowest free
    // one: with 3, 7 and 9 taken it is 1.
    EXPECT_EQ(table.NextFreeID(), 4);
    EXPECT_EQ(table.NextFreeUID(), 1);
    EXPECT_EQ(table.GetMaxID(), 3);
    // Zero for either number asks for the next free one; the result is the index of the row, not
    // its ID.
    EXPECT_EQ(table.Add(0, 0, QStringLiteral("Dan"), {}, {}), 3);
    EXPECT_EQ(table.At(3).id, 4);
    EXPECT_EQ(table.At(3).uid, 1);

    // Unique ID 7 is already Bob's, so his row at index 1 is overwritten, ID included, and no row
    // is added.
    EXPECT_EQ(table.Add(9, 7, QStringLiteral("Robert"), QStringLiteral("R"), {}), 1) << "the same unique id";
    EXPECT_EQ(table.At(1), (CResourceTable::SResource{9, 7, QStringLiteral("Robert"), QStringLiteral("R"), {}}));

    // The argument is a unique ID, so this removes Ann Lee at index 0. The remaining IDs 9, 3 and
    // 4 each drop by one, and the rows behind her move up an index.
    EXPECT_TRUE(table.RemoveAt(3)); // ID 1
    EXPECT_FALSE(table.RemoveAt(3));
    EXPECT_EQ(Ids(), (std::vector<int>{8, 2, 3})) << "the IDs above the removed one move down";
    EXPECT_EQ(table.FindByUID(9), 1);
    EXPECT_EQ(table.FindByID(2), 1);
    EXPECT_EQ(table.FindByID(99), -1);

    table.RemoveAll();
    EXPECT_EQ(table.GetMaxID(), -1);
    EXPECT_EQ(table.NextFreeUID(), 1);
}

TEST_F(ResourceTableTest, RemovingIdTwoOfThreeLeavesOneAndTwo)
{
    EXPECT_TRUE(table.RemoveAt(7));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
}

TEST_F(ResourceTableTest, NamesListInIdOrderWithoutBlanksOrRepeats)
{
    // Zed's high ID puts him last although he is added before the others. The second Bob gets an
    // even higher ID, so his name keeps the place of the first, and Ghost with a negative ID is
    // left out.
    table.Add(2000000000, 0, QStringLiteral("Zed"), {}, {});
    table.Add(0, 0, QStringLiteral("  "), {}, {});
    table.Add(0, 0, QStringLiteral("Bob"), {}, {});
    table.Add(-4, 0, QStringLiteral("Ghost"), {}, {});
    EXPECT_EQ(table.GetResourceNames(),
              (QStringList{u"Ann Lee"_qs, u"Bob"_qs, u"Crane"_qs, u"Zed"_qs}));
}

struct DisplayCase
{
    const char* name;
    const char* stored; // "|" stands for the assignment separator
    int mode;
    bool rawUnits;
    const char* shown;
};

TEST_F(ResourceTableTest, StoredTextsShowNamesInitialsOrGroups)
{
    // Raw units are shown exactly as stored, so 50 stays without a percent sign; otherwise they
    // are rounded to a whole percentage, 12.6 to 13%. An entry without units gets no brackets.
    // Unique IDs 3 and 7 are both in Design, which therefore appears once.
    const DisplayCase cases[] = {
        {"names with units as stored", "3[50]|9", CResourceTable::Names, true, "Ann Lee[50],Crane"},
        {"units as a percentage", "3[50]|9[12.6]", CResourceTable::Names, false, "Ann Lee[50%],Crane[13%]"},
        {"initials", "9|3", CResourceTable::Initials, true, "CR,AL"},
        {"each group once", "3|7|9", CResourceTable::Groups, true, "Design,Plant"},
        {"unknown and unreadable entries dropped", "42|x|7[25%]|", CResourceTable::Names, true, "Bob[25%]"},
        {"empty", "", CResourceTable::Names, true, ""},
    };
    for (const DisplayCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The setting stays in the table from one case to the next, so every case sets it.
        table.SetRawUnits(test.rawUnits);
        const QString stored = QString::fromUtf8(test.stored).replace(QLatin1Char('|'), kSeparator);
        EXPECT_EQ(table.FormatAssignmentText(stored, format, test.mode), QString::fromUtf8(test.shown));
    }
}

struct TypedCase
{
    const char* name;
    const char* typed;
    bool addNew;
    bool ok;
    const char* stored; // "|" stands for the assignment separator
    int count;          // resources afterwards
};

TEST_F(ResourceTableTest, TypedNamesBecomeStoredTexts)
{
    // The first mention of a resource decides: Bob without units wins over the later Bob[20%].
    // Units typed as 50 are stored as 50%. The failing cases that allow new names still expect
    // three resources, so a refused text adds none.
    const TypedCase cases[] = {
        {"names and units", "Crane, Ann Lee[50]", false, true, "9|3[50%]", 3},
        {"a resource named twice is stored once", "Bob,Bob[20%], Bob", false, true, "7", 3},
        {"blank entries are skipped", "Bob,,", false, true, "7", 3},
        {"an unknown name fails", "Bob,Dora", false, false, nullptr, 3},
        {"units that are no percentage fail", "Bob[lots]", true, false, nullptr, 3},
        {"units without a name fail", "[50%]", true, false, nullptr, 3},
        {"a new name is added", "john smith 2[75%]", true, true, "1[75%]", 4},
    };
    for (const TypedCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh copy for each case keeps a resource added by one from changing the count or the
        // free unique IDs of another.
        CResourceTable typed = table;
        // The preset text shows that a failed call leaves its output alone.
        QString stored = QStringLiteral("unchanged");
        EXPECT_EQ(typed.FormatResourceAssignments(QString::fromUtf8(test.typed), stored, format,
                                                  QLatin1Char(','), test.addNew),
                  test.ok);
        EXPECT_EQ(stored, test.ok ? QString::fromUtf8(test.stored).replace(QLatin1Char('|'), kSeparator) : u"unchanged"_qs);
        EXPECT_EQ(typed.GetCount(), test.count);
    }
    CResourceTable typed = table;
    QString stored;
    typed.FormatResourceAssignments(QStringLiteral("john smith 2"), stored, format, QLatin1Char(','), true);
    EXPECT_EQ(typed.At(3), (CResourceTable::SResource{4, 1, u"john smith 2"_qs, u"JS2"_qs, {}}));
}

TEST_F(ResourceTableTest, TypedInitialsKeepTheUnitsTheResourcesHad)
{
    QString stored;
    // Units come from the earlier stored text, not from the typed one: CR keeps 40% despite the
    // typed 99%, and B had none. Ann Lee is not typed, so her entry goes. XY is unknown and
    // becomes a resource with unique ID 1.
    EXPECT_TRUE(table.ConvertAssignmentText(QStringLiteral("CR[99%], B, XY"), stored, Stored({"9[40%]", "3[10%]"}),
                                            QLatin1Char(','), true));
    EXPECT_EQ(stored, Stored({"9[40%]", "7", "1"}));
    EXPECT_EQ(table.At(3), (CResourceTable::SResource{4, 1, {}, u"XY"_qs, {}})) << "a new resource has no name";
    EXPECT_FALSE(table.ConvertAssignmentText(QStringLiteral("QQ"), stored, {}, QLatin1Char(','), false));
}

TEST_F(ResourceTableTest, ImportedNamesTakeNewInitialsFromTheirOwnList)
{
    QString stored;
    // Names and initials are paired by position: DD2 goes to Dora Diaz, and Eve Ng has no partner
    // in the shorter list.
    EXPECT_TRUE(table.ParseAssignmentText(QStringLiteral("Bob;Dora Diaz;Eve Ng"), QStringLiteral("B;DD2"), stored,
                                          format, QLatin1Char(';'), true));
    EXPECT_EQ(stored, Stored({"7", "1", "2"}));
    EXPECT_EQ(table.At(3).initials, u"DD2"_qs);
    EXPECT_EQ(table.At(4).initials, u"EN"_qs) << "made from the name where the list has none";
}

TEST_F(ResourceTableTest, NameListHelpers)
{
    QString name, units;
    SplitBracketToken(QStringLiteral(" Ann Lee [50%] "), name, units);
    EXPECT_EQ(name, u"Ann Lee"_qs);
    EXPECT_EQ(units, u"50%"_qs);
    // Without a closing bracket the whole text is the name, and the units left from the call
    // before are cleared.
    SplitBracketToken(QStringLiteral("Ann[50"), name, units);
    EXPECT_EQ(name, u"Ann[50"_qs);
    EXPECT_TRUE(units.isEmpty());

    // Surrounding blanks and bracketed units are ignored in the comparison, but case counts.
    EXPECT_EQ(FindNameInList(QStringLiteral(" Bob "), {u"Ann[5%]"_qs, u"Bob[20%]"_qs}), 1);
    EXPECT_EQ(FindNameInList(QStringLiteral("bob"), {u"Bob"_qs}), -1);

    // The new name goes to the front and the old one is dropped. A name already in the list is
    // moved with its units, equal names leave the order alone, and an empty new name only removes
    // the old.
    const struct
    {
        const char* list;
        const char* newName;
        const char* oldName;
        const char* result;
    } leading[] = {
        {"Ann,Bob[20%],Cy", "Bob", "", "Bob[20%],Ann,Cy"},
        {"Ann,Bob,Cy", "Dan", "Bob", "Dan,Ann,Cy"},
        {"Ann,Bob", "Bob", "Bob", "Ann,Bob"},
        {"Ann,Bob", "", "Ann", "Bob"},
    };
    for (const auto& test : leading) {
        QString list = QString::fromUtf8(test.list);
        SetLeadingListEntry(list, QString::fromUtf8(test.newName), QString::fromUtf8(test.oldName), QLatin1Char(','));
        EXPECT_EQ(list, QString::fromUtf8(test.result)) << test.list << " " << test.newName;
    }

    // Each digit counts, and so does each letter that does not follow another letter: the
    // apostrophe and hyphen in O'Neil-Ray start new words, giving ONR.
    const struct
    {
        const char* name;
        const char* initials;
    } initials[] = {{"john smith 2", "JS2"}, {"élan vital", "ÉV"}, {"O'Neil-Ray", "ONR"}, {"r2d2", "R2D2"}, {"", ""}};
    for (const auto& test : initials)
        EXPECT_EQ(ParseResourceName(QString::fromUtf8(test.name)), QString::fromUtf8(test.initials)) << test.name;
}

TEST_F(ResourceTableTest, DialogExchangeRefusesAnUnknownName)
{
    // Nothing is handed this object, yet the refusal's message is read from it below, so it has to
    // exist before the exchange runs.
    CRecordingUiServices ui;
    CTextField edit;
    QString stored = Stored({"3[50%]", "9"});
    // False copies the stored text into the control, true reads the control back into it.
    CDataExchange load(false);
    load.AddControl(10, &edit);
    DDX_ResourceList(load, 10, stored, format, table);
    EXPECT_EQ(edit.GetWindowText(), u"Ann Lee[50%],Crane"_qs);

    // Crane alone would be accepted; one unknown name refuses the whole text, and the stored
    // assignments stay as they were.
    edit.SetWindowText(QStringLiteral("Crane, Nobody"));
    CDataExchange save(true);
    save.AddControl(10, &edit);
    DDX_ResourceList(save, 10, stored, format, table);
    EXPECT_TRUE(save.Failed());
    EXPECT_EQ(ui.LastMessage(), u"Invalid Resource Name"_qs);
    EXPECT_EQ(stored, Stored({"3[50%]", "9"}));
    EXPECT_EQ(table.GetCount(), 3) << "the exchange never adds resources";

    edit.SetWindowText(QStringLiteral("Bob"));
    // A new exchange, so that its failure flag speaks for this text alone.
    CDataExchange again(true);
    again.AddControl(10, &edit);
    DDX_ResourceList(again, 10, stored, format, table);
    EXPECT_FALSE(again.Failed());
    EXPECT_EQ(stored, u"7"_qs);
}

} // namespace
