// The project element written, read back and written again.
#include "model/tests/ProjectXmlTestSupport.h"
#include "model/xml/RepeatedTexts.h"
#include "model/xml/XmlReader.h"

namespace {

// The names of <proj>'s children, and the attributes of one element.
class CChildLister : public CXmlHandler
{
public:
    // The name is copied into a QString, so the lister does not depend on the view's buffer after
    // construction.
    explicit CChildLister(QStringView element) : m_element(element.toString()) {}
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        // At depth 1 the reader is on a direct child of the root: the expected lists hold neither
        // the root's name nor anything nested deeper. The names are kept in file order, repeats
        // included.
        if (reader.GetDepth() == 1)
            children << name.toString();
        // The empty check makes the first matching element that has attributes the one listed.
        // Later elements of the same name add nothing, so a text with many tasks still gives the
        // attributes of one.
        if (name == m_element && attributes.isEmpty()) {
            QString attribute;
            for (int i = 0; i < reader.GetAttributeCount(); ++i)
                if (reader.GetAttributeAt(i, attribute))
                    attributes << attribute;
        }
    }
    // The parse is checked with EXPECT, not ASSERT, because the function returns a value. After a
    // failed parse the caller still gets whatever was collected up to that point.
    static CChildLister Of(const QByteArray& text, QStringView element = u"")
    {
        CChildLister lister(element);
        CXmlReader reader;
        EXPECT_TRUE(reader.Parse(text, lister));
        return lister;
    }

    QStringList children;
    QStringList attributes;

private:
    QString m_element;
};

TEST_F(ProjectXmlTest, ARichProjectReadsBackToTheSameBytes)
{
    std::unique_ptr<CProjectData> original = RichProject();
    // The second writing must use the same flag as the first, or the two texts would differ by the
    // empty values alone.
    for (const bool allValues : {false, true}) {
        SCOPED_TRACE(allValues ? "all values" : "values set");
        const QByteArray first = WriteProjectElementText(*original, false, allValues);
        CReadContext context;
        bool parsed = false;
        std::unique_ptr<CProjectData> read = Read(first, context, &parsed);
        // Stops here when the text did not parse: the comparisons below would only repeat that
        // failure in a longer form.
        ASSERT_TRUE(parsed) << context.Text().toStdString();
        EXPECT_TRUE(context.Messages().empty()) << context.Text().toStdString();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(WriteProjectElementText(*read, false, allValues).toStdString(), first.toStdString());

        // Equal texts alone do not show that nothing was lost: a value the writer leaves out would
        // be missing from both. The tables are therefore compared in memory as well.
        EXPECT_EQ(read->Resources().Resources(), original->Resources().Resources());
        EXPECT_EQ(read->Links().Links(), original->Links().Links()) << "the link across projects too";
        EXPECT_EQ(read->GetSubprojectCount(), 2);
    }
}

TEST_F(ProjectXmlTest, TheLongestDurationsReadBackUnderTheShortestDays)
{
    CProjectData project;
    // 0.0001 hours make a day of 0.006 minutes, so an amount in minutes becomes about 167 times as
    // large when counted in days. If the setting were refused, the test would run with the usual
    // day and prove nothing, hence the ASSERT.
    ASSERT_TRUE(project.SetHoursPerDay(0.0001));
    const int row = project.AddTask(1, CTaskKey(1), 1);
    // The amount is one below kMaxAmount, and the unit is days so that the tiny day length
    // matters. The cast is there because the field takes the packed value as an unsigned number.
    project.GetTask(row)->SetDuration(FieldId::Duration, static_cast<std::uint32_t>(
        CPackedDuration(CPackedDuration::kMaxAmount - 1, DurationUnit::Days).Packed()));
    const QByteArray text = WriteProjectElementText(project);
    CReadContext context;
    std::unique_ptr<CProjectData> read = Read(text, context);
    EXPECT_TRUE(context.Messages().empty()) << context.Text().toStdString();
    EXPECT_EQ(WriteProjectElementText(*read).toStdString(), WriteProjectElementText(project).toStdString());
}

TEST_F(ProjectXmlTest, CostsAreWrittenInTheFileFormWhateverTheProjectsCurrency)
{
    const QByteArray text = WriteProjectElementText(*RichProject());
    // FixedCost was set as COleCurrency(1234, 5000), whole units and ten-thousandths, which gives
    // 1234.5000. The project's own format has a euro sign and two digits, and neither may show
    // here.
    EXPECT_TRUE(text.contains(R"(FixedCost="1234.5000")"));
    EXPECT_TRUE(text.contains(R"(BaselineCost="12345.5000")"));
    // In memory the two assignments are joined by AssignmentSeparator(); in the text that becomes
    // the project's own ';'.
    EXPECT_TRUE(text.contains(R"(Resources="1[50%];3")")) << "with the project's list separator";
}

TEST_F(ProjectXmlTest, EmptyValuesAreWrittenOnlyWithAllValuesAndTheFirstListWordNever)
{
    CProjectData project;
    project.AddTask(1, CTaskKey(1), 1);
    const CChildLister some = CChildLister::Of(WriteProjectElementText(project), u"task");
    // The lists are compared whole and in order, so an attribute added to a plain task or moved
    // within it fails here.
    EXPECT_EQ(some.attributes, (QStringList{u"ID"_qs, u"UniqueID"_qs, u"OutlineLevel"_qs}));
    const CChildLister all = CChildLister::Of(WriteProjectElementText(project, false, true), u"task");
    // A new task holds the first word of both lists, and that word is left out even when all
    // values are asked for. Texts, dates and resources without a value do appear, as the checks
    // below show.
    EXPECT_FALSE(all.attributes.contains(u"ConstraintType"_qs));
    EXPECT_FALSE(all.attributes.contains(u"Priority"_qs));
    EXPECT_TRUE(all.attributes.contains(u"Text30"_qs));
    EXPECT_TRUE(all.attributes.contains(u"Deadline"_qs));
    EXPECT_TRUE(all.attributes.contains(u"Resources"_qs));
}

struct SaveCase
{
    const char* name;
    // Goes to the writer as an argument; it is not a property of the project.
    bool linkedSave;
    bool active;
    LinkKind linkKind;
    // The expected children of the root, in the order they are written.
    QStringList children;
};

TEST_F(ProjectXmlTest, LinkedSavesLeaveOutWhatThePlanGivesAgain)
{
    const QStringList head = {u"calendar"_qs, u"currency"_qs, u"summary"_qs, u"fields"_qs, u"borders"_qs};
    // The cases differ in what follows the head. An unlinked save holds everything, a live link
    // only its DataSource, and a link that is not live keeps the outline, plus the resources
    // unless they come from the source.
    const SaveCase cases[] = {
        {"not linked", false, false, LinkKind::Plan,
         head + QStringList{u"resources"_qs, u"subprojects"_qs, u"tasks"_qs, u"outline"_qs}},
        {"linked, live", true, true, LinkKind::Plan, head + QStringList{u"DataSource"_qs}},
        {"linked", true, false, LinkKind::Plan,
         head + QStringList{u"DataSource"_qs, u"resources"_qs, u"outline"_qs}},
        {"linked, resources from the source", true, false, LinkKind::ResourcesFromSource,
         head + QStringList{u"DataSource"_qs, u"outline"_qs}},
    };
    for (const SaveCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CProjectData> project = RichProject();
        // The path is set in the unlinked case too. There IsLinked() must be false after reading,
        // so the save flag decides, not the path in the project.
        project->SetLinkPath(QStringLiteral("::MSProject::C:\\plans\\a.mpp"));
        project->SetLinkActive(test.active);
        project->SetLinkKind(test.linkKind);
        project->SetLinkVersionName(QStringLiteral("9.0"));
        const QByteArray text = WriteProjectElementText(*project, test.linkedSave);
        const CChildLister lister = CChildLister::Of(text, u"DataSource");
        EXPECT_EQ(lister.children, test.children);
        if (test.linkedSave) {
            EXPECT_EQ(lister.attributes.contains(u"type"_qs), test.active);
        }

        // Read back, a linked chart is not scheduled: the plan gives the tasks.
        CReadContext context;
        std::unique_ptr<CProjectData> read = Read(text, context);
        EXPECT_EQ(read->IsLinked(), test.linkedSave);
        EXPECT_TRUE(context.Messages().empty()) << context.Text().toStdString();
        // A live link is the link's to make again on opening.
        if (!test.linkedSave || test.active)
            continue;
        // Only row 0 exists, since a linked save writes no tasks.
        EXPECT_EQ(read->GetTaskCount(), 1);
        EXPECT_EQ(WriteProjectElementText(*read, true).toStdString(), text.toStdString())
            << "the outline positions wait for the plan's rows";
        // The saved current row is 4 and only row 0 is there, so the positions stay pending and
        // the call returns false.
        EXPECT_FALSE(read->ApplyPendingOutlinePositions());
        // Rows 1 to 4 are just enough for the saved current row. Their keys are not those of the
        // rich project, so the row and the focus index checked below are found by position.
        for (int row = 1; row <= 4; ++row)
            read->AddTask(row, CTaskKey(static_cast<std::uint32_t>(row)), 1);
        EXPECT_TRUE(read->ApplyPendingOutlinePositions());
        EXPECT_EQ(read->GetCurrentRow(), 4);
        EXPECT_EQ(read->GetFocusIndex(), 2);
    }
}

// A chart's tasks often hold the same few values in a field: those are
// read once and shared, and each task's text stays its own to change.
TEST_F(ProjectXmlTest, TextsThatRepeatAreSharedAndStayEachTasksOwn)
{
    CProjectData project;
    project.AddTask(0, CTaskKey(0), 0);
    // The middle name has a letter outside ASCII and an ampersand, so sharing is also tested for a
    // text that must be escaped and decoded.
    const char* const suppliers[] = {"Supplier 1", "S\u00fcd & Co", "Supplier 2"};
    // Three times kMostKept, with a different name in each task, while Text1 goes round the same
    // three suppliers.
    const int tasks = 3 * CRepeatedTexts::kMostKept;
    for (int row = 1; row <= tasks; ++row) {
        CTaskFieldValues& task =
            *project.GetTask(project.AddTask(row, CTaskKey(static_cast<std::uint32_t>(row)), 1));
        task.SetText(FieldId::Name, QStringLiteral("Task %1").arg(row));
        task.SetText(FieldId::Text1, Text(suppliers[row % 3]));
    }
    const QByteArray written = WriteProjectElementText(project, false);
    CReadContext context;
    std::unique_ptr<CProjectData> read = Read(written, context);
    ASSERT_EQ(read->GetTaskCount(), tasks + 1) << context.Text().toStdString();
    // Starts at 4 because each row is compared with the one three before it, which has the same
    // supplier: rows 4 and 1 both give 4 % 3 = 1 % 3 = 1.
    for (int row = 4; row <= tasks; ++row) {
        const CTaskFieldValues& task = *read->GetTask(row);
        ASSERT_EQ(task.GetText(FieldId::Name), QStringLiteral("Task %1").arg(row));
        ASSERT_EQ(task.GetText(FieldId::Text1), Text(suppliers[row % 3]));
        // Equal texts could still be separate copies; isSharedWith is true only when both strings
        // use the same data. Row by row this links 7 to 4 and 4 to 1, so a whole chain shares one
        // text.
        ASSERT_TRUE(
            task.GetText(FieldId::Text1).isSharedWith(read->GetTask(row - 3)->GetText(FieldId::Text1)));
    }
    // Rows 1 and 7 share their text with row 4, so they are the ones that would change if a new
    // value were written into the shared data.
    read->GetTask(4)->SetText(FieldId::Text1, QStringLiteral("Supplier 9"));
    EXPECT_EQ(read->GetTask(1)->GetText(FieldId::Text1), Text(suppliers[1]));
    EXPECT_EQ(read->GetTask(7)->GetText(FieldId::Text1), Text(suppliers[1]));
}

} // namespace
