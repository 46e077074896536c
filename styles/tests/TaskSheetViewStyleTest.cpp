// Task sheet view styles: the "ts_view" element, differences, text styles
// by border key and what the sheet asks to draw a cell.
#include "styles/TaskSheetViewStyle.h"
#include "platform/InstalledService.h"
#include "styles/ChartDocument.h"
#include "styles/TaskSheetDialogs.h"

#include "model/fields/BorderKey.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include "ChartTestSupport.h"
#include "DiffTestSupport.h"
#include "StyleTestSupport.h"


#include <set>

namespace {

// Adds no state of its own; the base constructor supplies the fixed locale, the units and the
// registered style classes that reading and writing rely on.
class TaskSheet : public StyleTest
{
};

// Expected texts take field names from the field table, as the XML names fields by name and not by
// number.
QString Name(int field)
{
    return GetFieldTable().GetFieldName(field);
}

// The two flags are independent: differences adds the kept "ts_diff" element, and all writes
// attributes that are at their defaults too.
QString Write(const CTaskSheetViewStyle& style, bool differences, bool all, QStringView name = u"Sheet")
{
    return WriteText([&](CXmlWriter& writer) { style.WriteXml(writer, name, differences, all); });
}

// Builds a style that departs from the defaults in its attributes, columns, text styles and kept
// difference text, so that a value lost on the way through XML shows up as an inequality.
CTaskSheetViewStyle BusySheet()
{
    CTaskSheetViewStyle style;
    style.ResetToDefaults(GridContent::TaskName);
    style.SetPageLayoutName(QStringLiteral("Wide"));
    style.SetProjectSummary(true);
    style.SetDescription(QStringLiteral("All & sundry"));
    style.SetBackColor(MakeRgb(1, 2, 3));
    style.SetLockFirst(false);
    style.SetIndentName(false);
    style.SetFontPolicy(BoxStyle::Progress);
    // Inserting at 1 moves Name and Duration to 2 and 3; the new column lies between ID and Name.
    style.InsertColumn(1);
    SSheetColumn& column = *style.Columns().At(1);
    column.field = 72;
    column.title = QStringLiteral("Done?");
    column.format = 3;
    column.titleAlign = ColumnAlign::Left;
    column.width = 140;
    style.TextStylesRef()[BoxStyle::CriticalTask].SetFontColor(MakeRgb(255, 0, 0));
    // The size of -9 is written as "9pt" and the style bit 1 as bold, as the text expected further
    // down shows.
    style.TextStylesRef()[BoxStyle::CompletedSummary].Font().Set(QStringLiteral("Tahoma"), -9, 1);
    // The same name that Write uses by default, so the id read back matches this style.
    style.SetName(QStringLiteral("Sheet"));
    // The difference element is held as raw text, with its own tabs and line breaks. Its inner
    // "sheetcell" must not be mistaken for one of the style's text styles.
    style.SetBuffer("<ts_diff>\n\t<tsdiff id=\"5\">\n\t\t<sheetcell fill-color=\"red\"/>\n\t</tsdiff>\n</ts_diff>\n");
    return style;
}

bool Read(CTaskSheetViewStyle& style, const QString& text)
{
    return ReadText(style, text);
}

// Dialogs that answer OK: the column gets a title, the text styles a policy and a red first style.
class CSheetTestDialogs : public CTaskSheetDialogs
{
public:
    bool EditColumn(SSheetColumn& column, bool& automaticWidth) override
    {
        column.title = QStringLiteral("Due");
        automaticWidth = false;
        return true;
    }
    bool EditTextStyles(int& policy, TextStyles& styles, const QStringList&) override
    {
        // Differs from the critical path policy the style starts with, so both the change and its
        // undoing can be seen.
        policy = BoxStyle::Progress;
        // Red is in the low byte of a colour, so 0x0000FF is red and not blue.
        styles[0].SetFontColor(0x0000FF);
        return true;
    }
};

// Runs the commands first with no dialogs installed and then with the answering ones, comparing
// the full XML text to prove that nothing else in the style moved.
TEST_F(TaskSheet, FormatCommandsWithoutDialogsSaySoAndWithThemGoThroughTheHistory)
{
    CRecordingUiServices ui;
    CTaskSheetViewStyle style;
    style.ResetToDefaults(GridContent::TaskName);
    CTestChartDocument document;
    // A snapshot with every attribute and the differences, used below to compare the whole style
    // at once.
    const QString before = Write(style, true, true);
    // Without dialogs a command returns 0 and leaves one message.
    EXPECT_EQ(style.OnColumnDefinition(0, &document), 0);
    EXPECT_EQ(style.OnFormatTextStyles(&document), 0);
    // Stops the test here if a message is missing, as the next check indexes into the list.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("The \"Column Definition\" dialog is not available in this version."));
    EXPECT_EQ(Write(style, true, true), before);

    // Declared before the scope that holds its address, so it is destroyed after that scope.
    CSheetTestDialogs dialogs;
    const CServiceScope dialogsScope(SetTaskSheetDialogs, &dialogs);
    EXPECT_EQ(style.OnFormatTextStyles(&document), 1);
    // An accepted dialog returns 1 and reaches the document as one named action, which carries its
    // own undo.
    ASSERT_EQ(document.actions.size(), 1u);
    EXPECT_EQ(document.actions[0].name, QStringLiteral("Format Text Styles"));
    EXPECT_EQ(style.GetFontPolicy(), BoxStyle::Progress);
    EXPECT_TRUE(style.IsChanged());
    document.actions[0].undo();
    EXPECT_EQ(style.GetFontPolicy(), BoxStyle::CriticalPath);
    // Equality with the snapshot shows that undo restored the first text style's colour along with
    // the policy.
    EXPECT_EQ(Write(style, true, true), before);
}

TEST_F(TaskSheet, WholeElementReadsBackEqual)
{
    const CTaskSheetViewStyle busy = BusySheet();
    // With all attributes the text states everything; with differences only, the reader must
    // supply each missing value from the same defaults the writer left out.
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "all attributes" : "differences from the defaults");
        const QString text = Write(busy, true, all);
        CTaskSheetViewStyle read;
        ASSERT_TRUE(Read(read, text)) << text.toStdString();
        EXPECT_TRUE(read.HasSameLook(busy)) << text.toStdString();
        // The kept difference text is compared by itself, through Compact, so that its indentation
        // need not match.
        EXPECT_EQ(Compact(read.GetBuffer()), Compact(busy.GetBuffer()));
        // Writing what was read must give the first text again, which also catches a value that is
        // read but not written.
        EXPECT_EQ(Compact(Write(read, true, all).toUtf8()), Compact(text.toUtf8()));
    }
}

TEST_F(TaskSheet, DefaultViewWritesOnlyItsColumns)
{
    CTaskSheetViewStyle style;
    style.ResetToDefaults(GridContent::TaskName);
    // The columns are written even when the rest is at its default. Duration has no "aligndata"
    // because right is the default for data; ID and Name differ from that and state theirs.
    EXPECT_EQ(Write(style, true, false), QStringLiteral(R"(<ts_view id="Sheet"><columns><column field="%1" aligndata="center"/><column field="%2" aligndata="left"/><column field="%3"/></columns></ts_view>)")
                                             .arg(Name(23), Name(14), Name(29)));
    EXPECT_EQ(style.GetMenuId(), 251);
    // Fields are added to what the list already holds, without duplicates: 14 is there already, so
    // only 23 and 29 are appended, in column order.
    std::vector<int> fields{14, 7};
    style.CollectUsedFields(fields);
    EXPECT_EQ(fields, (std::vector<int>{14, 7, 23, 29}));
}

TEST_F(TaskSheet, DifferencesAreWrittenOnlyWhenAsked)
{
    const CTaskSheetViewStyle busy = BusySheet();
    // The kept element comes last, directly before the closing tag.
    EXPECT_TRUE(Compact(Write(busy, true, false).toUtf8())
                    .contains(u"<ts_diff><tsdiff id=\"5\"><sheetcell fill-color=\"red\"/></tsdiff></ts_diff></ts_view>"));
    EXPECT_FALSE(Write(busy, false, false).contains(u"ts_diff"));
    // Only the changed text styles, each against a new sheet cell style.
    const QString text = Write(busy, false, false);
    EXPECT_TRUE(text.contains(u"<sheetcell id=\"Critical Task\" font-color=\"red\"/>"));
    EXPECT_TRUE(text.contains(u"<sheetcell id=\"Completed Summary\" font-name=\"Tahoma\" font-size=\"9pt\" bold=\"yes\"/>"));
    // Exactly the two changed styles. The kept difference text has a "sheetcell" too, so this
    // count holds only because differences were not asked for.
    EXPECT_EQ(text.count(u"<sheetcell"), 2);
}

TEST_F(TaskSheet, ColumnWithOnlyAField)
{
    CTaskSheetViewStyle style;
    ASSERT_TRUE(Read(style, QStringLiteral(R"(<ts_view><columns><column field="%1"/></columns></ts_view>)").arg(Name(14))));
    // An element without an id gets this name.
    EXPECT_EQ(style.GetName(), "Unknown");
    ASSERT_EQ(style.GetColumnCount(), 1);
    // In order: field, title, format, title alignment, data alignment and width. All but the field
    // are the values a column has when the element states nothing.
    EXPECT_EQ(*style.Columns().At(0),
              (SSheetColumn{FieldId::Name, {}, 0, ColumnAlign::Centre, ColumnAlign::Right, 0}));
    EXPECT_TRUE(Write(style, false, false).contains(QStringLiteral("<columns><column field=\"%1\"/></columns>").arg(Name(14))));
    EXPECT_TRUE(Write(style, false, true).contains(QStringLiteral(R"(<column field="%1" title="" format="0" aligntitle="center" aligndata="right" width="0"/>)").arg(Name(14))));
}

// A view element without columns gets the default columns and keeps all
// else it stated; strange ids and names are passed over.
TEST_F(TaskSheet, MissingColumnsAndUnknownNames)
{
    CTaskSheetViewStyle style;
    // Parsed directly instead of through Read, as this text brings its own "doc" element.
    CXmlReader reader;
    RootHandler root(style);
    const QString text = QStringLiteral(R"(<doc><ts_view id="v" fontpolicy="flags" lockfirst="no">)"
                                        R"(<sheetcell id="Flag3" fill-color="yellow"/><sheetcell id="flag3" fill-color="red"/>)"
                                        R"(<sheetcell fill-color="blue"/><column field="%1"/>)"
                                        R"(<ts_diff><tsdiff id="9"/></ts_diff></ts_view></doc>)")
                             .arg(Name(14));
    ASSERT_TRUE(reader.Parse(text.toUtf8(), root));
    EXPECT_EQ(style.GetColumnCount(), 3); // "column" outside "columns" is not a column
    EXPECT_EQ(style.GetColumnField(1), 14);
    EXPECT_EQ(style.GetFontPolicy(), BoxStyle::Flags);
    EXPECT_FALSE(style.GetLockFirst());
    // Flag styles follow each other from 9 for Flag1, so Flag3 is 11. Yellow and not red also
    // shows that ids are matched by case: "flag3" was passed over.
    EXPECT_EQ(style.GetTextStyle(11).GetFillColor(), MakeRgb(255, 255, 0));
    // No other style may have taken the blue of the cell without an id or the red of the misspelt
    // one.
    for (int i = 0; i < BoxStyle::kCount; ++i) {
        if (i != 11) {
            EXPECT_EQ(style.GetTextStyle(i).GetFillColor(), 0xFFFFFFu) << i;
        }
    }
    EXPECT_TRUE(style.GetBuffer().contains("tsdiff id=\"9\""));

    CTaskSheetViewStyle unknown;
    // Held by the test so that its messages can be looked at after parsing.
    CXmlReader second;
    RootHandler root2(unknown);
    ASSERT_TRUE(second.Parse(R"(<doc><ts_view><columns><column field="No such field" width="70000"/></columns></ts_view></doc>)", root2));
    // An unknown field name does not drop the column; it becomes the ID field, 23. The width of
    // 70000 is cut to 32767, the largest signed 16-bit value, and the reader has at least one
    // message afterwards.
    EXPECT_EQ(unknown.GetColumnField(0), 23);
    EXPECT_EQ(unknown.GetColumnWidth(0), 32767);
    EXPECT_FALSE(second.Context().Messages().empty());
}

TEST_F(TaskSheet, TextStyleByBorderKey)
{
    // The three styles in each key are all different, so every policy has an answer that no other
    // policy could give by accident.
    const CBorderKey critical = CBorderKey::Pack(false, BoxStyle::CriticalMilestone, 12, BoxStyle::CompletedMilestone);
    const CBorderKey summary = CBorderKey::Pack(true, BoxStyle::NoncriticalSummary, BoxStyle::NoFlagSummary,
                                                BoxStyle::InProgressSummary);
    const struct
    {
        const char* name;
        int policy;
        CBorderKey key;
        int style;
    } cases[] = {
        {"criticalpath", BoxStyle::CriticalPath, critical, BoxStyle::CriticalMilestone},
        {"flags", BoxStyle::Flags, critical, 12},
        {"progress", BoxStyle::Progress, critical, BoxStyle::CompletedMilestone},
        {"summary, criticalpath", BoxStyle::CriticalPath, summary, BoxStyle::NoncriticalSummary},
        {"summary, flags", BoxStyle::Flags, summary, BoxStyle::NoFlagSummary},
        {"summary, progress", BoxStyle::Progress, summary, BoxStyle::InProgressSummary},
    };
    const CScopedRegistryRoot registry;
    {
        // The inner block makes the document and style go away before the registry scope around
        // them.
        CTestChartDocument document;
        CProjectData& project = document.project;
        project.AddTask(1, CTaskKey(1), 1);
        CTaskSheetViewStyle style;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The same task gets a new key each time. The style finds it through the document's
            // items, so nothing has to be rebuilt between cases.
            document.items.SetBorderKey(project.GetTaskUID(1), c.key);
            style.SetFontPolicy(c.policy);
            EXPECT_EQ(style.GetTaskTextStyle(1, document), c.style);
        }
        // Indexed by policy number, so the order must follow the policy constants and there must
        // be one entry for each of them.
        const int defaults[] = {BoxStyle::NoncriticalTask, BoxStyle::NoFlagTask, BoxStyle::NotStartedTask};
        for (int policy = 0; policy < BoxStyle::PolicyCount; ++policy) {
            style.SetFontPolicy(policy);
            EXPECT_EQ(style.GetDefaultTextStyle(), defaults[policy]);
            // A row that does not exist falls back to the policy's default style instead of
            // failing.
            EXPECT_EQ(style.GetTaskTextStyle(7, document), defaults[policy]); // no such row
        }
    }
}

} // namespace
