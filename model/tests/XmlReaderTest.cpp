/*
 * Feeds CXmlReader documents from memory, files and devices, and checks what its handlers receive,
 * what its getters return and which messages it leaves. The reader sends each event to the handler
 * on top of a stack; a nested handler pushes itself in Begin and pops itself at its own end tag,
 * and the stack must be empty after a parse. Recorders turn events into strings with their depth,
 * so one comparison covers order, content and nesting. The later tests read the same bytes or
 * dates in two ways and require equal results, instead of spelling them out.
 */
#include "model/xml/XmlReader.h"

#include "XmlRecorder.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

// A small model read through pushed handlers, as the program's objects are:
// <project> holds <tasks>, which holds <task> elements with an optional <note>.
struct Task
{
    int id = 0;
    QString name;
    QString note;
};

// Fills one Task. The parent calls Begin while the <task> start tag is still current, which is why
// the attributes can be read there; later events come here until the matching end tag.
class TaskHandler : public CXmlHandler
{
public:
    explicit TaskHandler(Task& task) : m_task(task) {}

    void Begin(CXmlReader& reader) override
    {
        reader.PushHandler(*this);
        // Remembers the depth of this <task>, so that its own end tag can be told from that of a
        // <task> nested inside it.
        m_depth = reader.GetDepth();
        reader.GetIntAttribute(u"id", m_task.id);
        reader.GetStringAttribute(u"name", m_task.name);
    }
    // Set anew by each start tag, so an element such as <later> turns it off and its text stays
    // out of the note.
    void OnStartElement(CXmlReader&, QStringView name) override { m_inNote = name == u"note"; }
    void OnCharacterData(CXmlReader&, QStringView text) override
    {
        // Appended, because one text can arrive in several runs: "First &amp; only" is split
        // around the reference.
        if (m_inNote)
            m_task.note += text;
    }
    void OnEndElement(CXmlReader& reader, QStringView name) override
    {
        m_inNote = false;
        // An end tag reports a depth one greater than its start tag did: <task> starts at depth 2
        // in kProject and ends at 3. Without the depth test a nested </task> would pop the handler
        // too early.
        if (name == u"task" && reader.GetDepth() == m_depth + 1)
            reader.PopHandler();
    }

private:
    // The Task must outlive the handler; TasksHandler owns both.
    Task& m_task;
    int m_depth = 0;
    bool m_inNote = false;
};

// Makes a Task and a handler for each <task> it sees and passes control to that handler. When the
// handler pops itself, events come back here until </tasks>.
class TasksHandler : public CXmlHandler
{
public:
    void Begin(CXmlReader& reader) override { reader.PushHandler(*this); }
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        if (name != u"task")
            return;
        tasks.push_back(std::make_unique<Task>());
        handlers.push_back(std::make_unique<TaskHandler>(*tasks.back()));
        handlers.back()->Begin(reader);
    }
    void OnEndElement(CXmlReader& reader, QStringView name) override
    {
        if (name == u"tasks")
            reader.PopHandler();
    }

    // Held by pointer so that a growing vector does not move them: each handler refers to its
    // Task, and the reader's stack refers to the handlers.
    std::vector<std::unique_ptr<Task>> tasks;
    std::vector<std::unique_ptr<TaskHandler>> handlers;
};

// Stands at the bottom of the stack. It records what reaches it, so its events also show which
// elements the nested handlers took away.
class ProjectHandler : public CXmlRecorder
{
public:
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        // Runs for each start tag that arrives here, not just the first. It lets children of a
        // right root pass, and for a wrong root the parse fails with the message tested below.
        if (!reader.ExpectRoot(name, u"project"))
            return;
        CXmlRecorder::OnStartElement(reader, name);
        if (reader.GetDepth() == 0)
            reader.GetIntAttribute(u"version", version);
        else if (name == u"tasks")
            tasks.Begin(reader);
    }

    int version = 0;
    TasksHandler tasks;
};

// Mixes known elements with an attribute and elements no handler knows; these must be passed over
// without a message. The <task> under <unknown> must not become a Task, since no tasks handler is
// pushed there.
const char kProject[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<project version="2" future="x">
	<tasks>
		<task id="1" name="Design" extra="ignored">
			<later><deeper a="1"/></later>
			<note>First &amp; only</note>
		</task>
		<task id="2" name="Build"/>
	</tasks>
	<unknown><task id="99"/></unknown>
</project>
)";

TEST(XmlReader, ReadsATreeThroughPushedHandlers)
{
    CXmlReader reader;
    ProjectHandler project;
    ASSERT_TRUE(reader.Parse(kProject, project, QStringLiteral("plan.vok")))
        << reader.Context().Text().toStdString();
    EXPECT_EQ(project.version, 2);
    ASSERT_EQ(project.tasks.tasks.size(), 2u);
    EXPECT_EQ(project.tasks.tasks[0]->id, 1);
    EXPECT_EQ(project.tasks.tasks[0]->name, QStringLiteral("Design"));
    EXPECT_EQ(project.tasks.tasks[0]->note, QStringLiteral("First & only"));
    EXPECT_EQ(project.tasks.tasks[1]->name, QStringLiteral("Build"));
    // What the project handler saw itself: its own children, and the unknown
    // element with what it holds, while the task handlers had theirs.
    const QStringList starts = project.events.filter(QStringLiteral("<"));
    // </tasks is absent because the tasks handler takes its own end tag, while </unknown comes
    // here.
    EXPECT_EQ(Lines(starts), "<project version=2 future=x @0|<tasks @1|<unknown @1|<task id=99 @2|</task "
                             "@3|</unknown @2|</project @1");
    EXPECT_EQ(reader.GetHandlerCount(), 0u);
    EXPECT_TRUE(reader.Context().Messages().empty());
}

TEST(XmlReader, DeliversEventsWithDepth)
{
    CXmlReader reader;
    CXmlRecorder recorder;
    ASSERT_TRUE(reader.Parse("<a x=\"1\" y=\"&lt;2&gt;\"><b/>t&#233;xt</a>", recorder));
    // <b/> yields both a start and an end event. The text arrives as three runs, split at the
    // character reference.
    EXPECT_EQ(Lines(recorder.events), "<a x=1 y=<2> @0|<b @1|</b @2|'t' @1|'\xc3\xa9' @1|'xt' @1|</a @1");
}

TEST(XmlReader, AttributesOfTheCurrentTag)
{
    // Looks up attributes inside the callback and stores the results, because they are gone once
    // the start tag has been handled.
    struct Probe : CXmlHandler
    {
        void OnStartElement(CXmlReader& reader, QStringView) override
        {
            count = reader.GetAttributeCount();
            value = reader.GetAttribute(u"Name");
            lower = reader.GetAttribute(u"name");
            accented = reader.GetAttribute(QStringView(u"\u00e9t\u00e9"));
            missing = reader.GetAttribute(u"nam");
            second = reader.GetAttributeAt(1, secondName);
            past = reader.GetAttributeAt(3, pastName);
        }
        int count = 0;
        std::optional<QString> value, lower, accented, missing, second, past;
        QString secondName, pastName = QStringLiteral("unchanged");
    } probe;
    CXmlReader reader;
    ASSERT_TRUE(reader.Parse("<e Name=\"A\" \xc3\xa9t\xc3\xa9=\"\xe2\x82\xac\" z=\"\"/>", probe));
    EXPECT_EQ(probe.count, 3);
    EXPECT_EQ(probe.value, QStringLiteral("A"));
    // Names match by case and in full: neither "name" nor "nam" finds "Name".
    EXPECT_FALSE(probe.lower.has_value());
    EXPECT_EQ(probe.accented, QStringLiteral("\u20ac"));
    EXPECT_FALSE(probe.missing.has_value());
    EXPECT_EQ(probe.secondName, QStringLiteral("\u00e9t\u00e9"));
    EXPECT_EQ(probe.second, QStringLiteral("\u20ac"));
    // Index 3 is one past the last of three attributes.
    EXPECT_FALSE(probe.past.has_value());
    EXPECT_EQ(reader.GetAttributeCount(), 0) << "attributes live for one start tag only";
}

TEST(XmlReader, IntAndEnumAttributes)
{
    static constexpr QStringView words[] = {u"left", u"center", u"right"};
    struct Probe : CXmlHandler
    {
        void OnStartElement(CXmlReader& reader, QStringView) override
        {
            // -42 appears in no input, so seeing it afterwards shows that the getter left its
            // output alone.
            int value = -42;
            const bool present = reader.GetIntAttribute(u"v", value);
            ints << QStringLiteral("%1 %2").arg(present).arg(value);
            int index = -42;
            const bool found = reader.GetEnumAttribute(u"w", index, words);
            int listIndex = -42;
            // The same word looked up in another list: "right" is 2 in words and 1 here.
            reader.GetEnumAttribute(u"w", listIndex, QStringList({"x", "right"}));
            enums << QStringLiteral("%1 %2 %3").arg(found).arg(index).arg(listIndex);
        }
        QStringList ints, enums;
    } probe;
    CXmlReader reader;
    ASSERT_TRUE(reader.Parse(R"(<r>
        <e v="12" w="center"/>
        <e v=" -7" w="Center"/>
        <e v="12ab" w="right"/>
        <e v="ab"/>
        <e v="+3"/>
        <e v="99999999999"/>
        <e v="-99999999999"/>
        <e/>
        </r>)",
                             probe));
    // The first entry is the root, which has no attributes. "12ab" gives 12, and numbers beyond an
    // int are clamped to its limits yet count as read.
    EXPECT_EQ(Lines(probe.ints), "0 -42|1 12|1 -7|1 12|0 -42|1 3|1 2147483647|1 -2147483648|0 -42");
    EXPECT_EQ(Lines(probe.enums),
              "0 -42 -42|1 1 -42|0 -42 -42|1 2 1|0 -42 -42|0 -42 -42|0 -42 -42|0 -42 -42|0 -42 -42");
}

TEST(XmlReader, BadInputFailsWithFileLineAndColumn)
{
    // Lines and columns count from 1. A mismatched tag is placed at the name in the end tag: "
    // <task></" takes ten columns, so "tsak" stands at 11. An input cut inside a tag is placed
    // where that tag begins. The expansion bomb would grow to 10 * 10 * 10 characters, but is
    // refused at its first declaration.
    const struct
    {
        const char* name;
        QByteArray input;
        const char* message;
    } cases[] = {
        {"mismatched tag", "<project>\n  <task></tsak>\n</project>",
         "plan.vok: line 2, column 11: mismatched tag"},
        {"truncated", "<project>\n<tasks><task id=\"1\"/>",
         "plan.vok: line 2, column 22: unexpected end of file"},
        {"truncated in a tag", "<project>\n<task id=\"1",
         "plan.vok: line 2, column 1: unexpected end of file"},
        {"truncated character", "<project name=\"\xc3", "plan.vok: line 1, column 1: unexpected end of file"},
        {"not XML", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR",
         "plan.vok: line 1, column 1: not an XML file (not well-formed (invalid token))"},
        {"plain text", "Task list\n1. Design", "plan.vok: line 1, column 1: not an XML file (syntax error)"},
        {"empty", "", "plan.vok: line 1, column 1: no element found"},
        {"wrong root", "<?xml version=\"1.0\"?>\n<html><body/></html>",
         "plan.vok: line 2, column 1: not a <project> file (its root element is <html>)"},
        {"bad byte", "<project name=\"caf\xe9\"/>",
         "plan.vok: line 1, column 19: not well-formed (invalid token)"},
        {"undefined entity", "<project>&nbsp;</project>", "plan.vok: line 1, column 10: undefined entity"},
        {"duplicate attribute", "<project a=\"1\" a=\"2\"/>",
         "plan.vok: line 1, column 16: duplicate attribute"},
        {"junk after the root", "<project/>\n<project/>",
         "plan.vok: line 2, column 1: junk after document element"},
        {"entity expansion bomb",
         "<!DOCTYPE project [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n<project>&c;</project>",
         "plan.vok: line 2, column 12: entity declarations are not allowed"},
        {"external entity", "<!DOCTYPE project [<!ENTITY x SYSTEM \"/etc/passwd\">]><project>&x;</project>",
         "plan.vok: line 1, column 51: entity declarations are not allowed"},
    };
    for (const auto& c : cases) {
        CXmlReader reader;
        ProjectHandler handler;
        EXPECT_FALSE(reader.Parse(c.input, handler, QStringLiteral("plan.vok"))) << c.name;
        EXPECT_EQ(reader.Context().FirstError().toStdString(), c.message) << c.name;
        // The stack must be empty after a failure too, wherever the parse stopped.
        EXPECT_EQ(reader.GetHandlerCount(), 0u) << c.name;
    }
}

TEST(XmlReader, ValuesUpToTheLimitAreReadLongerOnesEndTheParse)
{
    // A text may reach the parser in several runs (here around a
    // reference): the limit holds for all of it.
    const qsizetype half = CXmlReader::kMaxValueBytes / 2;
    // Sizes count in UTF-8 bytes, after decoding: half + 1 ISO-8859-1 characters take two bytes
    // each and pass the limit, though the file holds about half as many. In "text beyond" the
    // reference adds one byte to two halves, one too many; the error stands at the run after it,
    // column 3 + 8388608 + 5 + 1 = 8388617.
    const struct
    {
        const char* name;
        QByteArray input;
        const char* message; // null: read whole
    } cases[] = {
        {"attribute at the limit", "<r a=\"" + QByteArray(CXmlReader::kMaxValueBytes, 'a') + "\"/>", nullptr},
        {"attribute beyond",
         "<r>\n<e a=\"1\" b=\"" + QByteArray(CXmlReader::kMaxValueBytes + 1, 'b') + "\"/></r>",
         "plan.vok: line 2, column 1: <e>: the value of \"b\" is longer than 16 MB"},
        {"ISO-8859-1 attribute beyond once in UTF-8",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r a=\"" + QByteArray(half + 1, '\xe9') + "\"/>",
         "plan.vok: line 2, column 1: <r>: the value of \"a\" is longer than 16 MB"},
        {"text at the limit", "<r>" + QByteArray(half - 1, 'a') + "&amp;" + QByteArray(half, 'a') + "</r>",
         nullptr},
        {"text beyond", "<r>" + QByteArray(half, 'a') + "&amp;" + QByteArray(half, 'a') + "</r>",
         "plan.vok: line 1, column 8388617: a text is longer than 16 MB"},
    };
    for (const auto& c : cases) {
        CXmlReader reader;
        CXmlRecorder recorder;
        // A null message doubles as the expected success, so each case states its result once.
        EXPECT_EQ(reader.Parse(c.input, recorder, QStringLiteral("plan.vok")), c.message == nullptr)
            << c.name;
        EXPECT_EQ(reader.Context().FirstError().toStdString(), c.message ? c.message : "") << c.name;
    }
}

TEST(XmlReader, NestingUpToTheLimitIsReadDeeperEndsTheParse)
{
    // Builds depth start tags followed by as many end tags. Each start tag takes three columns, so
    // the 257th begins at 256 * 3 + 1 = 769, and with a limit of 2 the third begins at 7.
    const auto nested = [](int depth) {
        return QByteArray("<e>").repeated(depth) + QByteArray("</e>").repeated(depth);
    };
    const struct
    {
        const char* name;
        QByteArray input;
        int maxDepth;
        const char* message; // null: read whole
    } cases[] = {
        {"at the limit", nested(CXmlReader::kMaxDepth), CXmlReader::kMaxDepth, nullptr},
        {"beyond", nested(CXmlReader::kMaxDepth + 1), CXmlReader::kMaxDepth,
         "plan.vok: line 1, column 769: elements are nested too deep (more than 256 levels)"},
        {"far beyond", nested(100000), CXmlReader::kMaxDepth,
         "plan.vok: line 1, column 769: elements are nested too deep (more than 256 levels)"},
        {"beyond a reader's own limit", nested(3), 2,
         "plan.vok: line 1, column 7: elements are nested too deep (more than 2 levels)"},
    };
    for (const auto& c : cases) {
        CXmlReader reader;
        reader.SetMaxDepth(c.maxDepth);
        CXmlRecorder recorder;
        EXPECT_EQ(reader.Parse(c.input, recorder, QStringLiteral("plan.vok")), c.message == nullptr)
            << c.name;
        EXPECT_EQ(reader.Context().FirstError().toStdString(), c.message ? c.message : "") << c.name;
        EXPECT_EQ(reader.GetHandlerCount(), 0u) << c.name;
    }
}

// A DTD outside the document is never fetched, so the parser leaves out a
// reference to an entity it would declare; the reader says so, for values
// and texts alike. References it knows (&amp;, &#65;) are read as always.
TEST(XmlReader, EntitiesOfADtdNeverReadAreLeftOutWithAWarning)
{
    // An external subset or a parameter entity makes an unknown reference a warning; in a document
    // without a DTD, &nbsp; fails the parse, as tested above. A reference in a value is placed at
    // its tag, and one in a text at the reference itself: &z; stands in column 42.
    const struct
    {
        const char* name;
        QByteArray input;
        const char* events;
        const char* warnings;
    } cases[] = {
        {"in a value", "<!DOCTYPE r SYSTEM \"r.dtd\">\n<r><task Name='a&x;b' Text1=\"&y;\"/></r>",
         "<r @0|<task Name=ab Text1= @1|</task @2|</r @1",
         "plan.vok: line 2, column 4: warning: the entity &x; in \"Name\" of <task> was left out: the "
         "document's DTD is not read\n"
         "plan.vok: line 2, column 4: warning: the entity &y; in \"Text1\" of <task> was left out: the "
         "document's DTD is not read"},
        {"known references", "<!DOCTYPE r SYSTEM \"r.dtd\"><r a=\"&amp;&lt;&#65;&quot;\"/>",
         "<r a=&<A\" @0|</r @1", ""},
        {"in a text", "<!DOCTYPE r PUBLIC \"-//x//y\" \"r.dtd\"><r>1&z;2</r>", "<r @0|'1' @1|'2' @1|</r @1",
         "plan.vok: line 1, column 42: warning: the entity &z; was left out of a text: the document's DTD is "
         "not read"},
        {"after a parameter entity", "<!DOCTYPE r [%p;]><r a=\"&x;\"/>", "<r a= @0|</r @1",
         "plan.vok: line 1, column 19: warning: the entity &x; in \"a\" of <r> was left out: the document's "
         "DTD is not read"},
    };
    for (const auto& c : cases) {
        CXmlReader reader;
        CXmlRecorder recorder;
        // Success is expected in each case: a left-out entity loses text but does not stop the
        // parse.
        EXPECT_TRUE(reader.Parse(c.input, recorder, QStringLiteral("plan.vok")))
            << c.name << ": " << reader.Context().FirstError().toStdString();
        EXPECT_EQ(Lines(recorder.events), c.events) << c.name;
        EXPECT_EQ(reader.Context().Text().toStdString(), c.warnings) << c.name;
    }
}

TEST(XmlReader, DeclaredDefaultsAreRefused)
{
    // A value comes only from the element that holds it.
    CXmlReader reader;
    CXmlRecorder recorder;
    // Were the declaration accepted, <e/> would report a="x" although it holds no attribute. The
    // parse stops at the default value, before the root starts.
    EXPECT_FALSE(reader.Parse("<!DOCTYPE r [<!ATTLIST e a CDATA \"x\">]>\n<r><e/></r>", recorder,
                              QStringLiteral("plan.vok")));
    EXPECT_EQ(reader.Context().FirstError().toStdString(),
              "plan.vok: line 1, column 34: attribute-list declarations are not allowed");
    EXPECT_TRUE(recorder.events.isEmpty()) << "nothing was delivered";
}

TEST(XmlReader, FailureEmptiesTheHandlerStack)
{
    // Cut inside the first task: the tasks handler and a task handler are on
    // the stack when the input ends, and none may stay there.
    CXmlReader reader;
    // On the heap, so that it can be destroyed while the reader lives on.
    auto handler = std::make_unique<ProjectHandler>();
    const QByteArray cut = QByteArray(kProject).left(QByteArray(kProject).indexOf("<later>"));
    EXPECT_FALSE(reader.Parse(cut, *handler, QStringLiteral("plan.vok")));
    EXPECT_EQ(reader.GetHandlerCount(), 0u);
    // Destroyed before the next parse: a pointer left on the reader's stack would now dangle, and
    // the second parse runs on the same reader.
    handler.reset();
    CXmlRecorder next;
    EXPECT_TRUE(reader.Parse("<project/>", next));
    EXPECT_EQ(Lines(next.events), "<project @0|</project @1");
}

TEST(XmlReader, HandlerFailureStopsTheParse)
{
    // Records first and fails afterwards, so <odd itself is in the events and whatever follows the
    // failure is not.
    struct Strict : CXmlRecorder
    {
        void OnStartElement(CXmlReader& reader, QStringView name) override
        {
            CXmlRecorder::OnStartElement(reader, name);
            if (name == u"odd")
                reader.Fail(QStringLiteral("odd element"));
            if (name == u"old")
                reader.Warning(QStringLiteral("old element"));
        }
    } handler;
    CXmlReader reader;
    EXPECT_FALSE(reader.Parse("<r>\n <old/>\n <odd/><after/>\n</r>", handler, QStringLiteral("a.vov")));
    // Warnings and errors share one list, in the order they were raised.
    EXPECT_EQ(reader.Context().Text().toStdString(), ("a.vov: line 2, column 2: warning: old element\n"
                                                      "a.vov: line 3, column 2: odd element"));
    EXPECT_FALSE(handler.events.join(u' ').contains(QStringLiteral("after")));
    // <odd/> would yield an end event straight after its start event, so its absence shows that
    // the stop takes effect at once.
    EXPECT_FALSE(handler.events.join(u' ').contains(QStringLiteral("</odd")));

    CXmlRecorder plain;
    EXPECT_TRUE(reader.Parse("<r/>", plain)) << "each parse starts with a clean context";
    EXPECT_TRUE(reader.Context().Messages().empty());
}

TEST(XmlReader, WarningsDoNotFailTheParse)
{
    // Without a name given to Parse, the message begins at the line number.
    struct Lenient : CXmlHandler
    {
        void OnStartElement(CXmlReader& reader, QStringView) override
        {
            reader.Warning(QStringLiteral("hm"));
        }
    } handler;
    CXmlReader reader;
    EXPECT_TRUE(reader.Parse("<r/>", handler));
    EXPECT_EQ(reader.Context().Text().toStdString(), ("line 1, column 1: warning: hm"));
}

TEST(XmlReader, StreamsAcrossMultiByteCharacters)
{
    // Put an "é" and a character outside the BMP across the first read
    // block and across the first piece handed to expat (of 64 KiB), and
    // end the input at and around a block boundary.
    std::vector<int> pads;
    // The value starts after the six bytes of <r v=", so these pads put its last two characters,
    // six bytes long together, at offsets 501 to 520 and move them across 512 one byte at a time.
    for (int pad = 495; pad < 515; ++pad)
        pads.push_back(pad);
    // The same around 65536: the two characters begin at offsets 65525 to 65544.
    for (int pad = 65519; pad < 65539; ++pad)
        pads.push_back(pad);
    for (const int pad : pads) {
        QByteArray input = "<r v=\"" + QByteArray(pad, 'x') + "\xc3\xa9\xf0\x9f\x98\x80\">";
        // Makes the total length end from 7 bytes below a multiple of 512 up to exactly on it. For
        // pad 495 the input has 509 bytes so far; 1024 - 14 - 509 + 7 = 508 blanks and the last 7
        // bytes bring it to 1024. For pad 496 the total is 1017.
        input += QByteArray(1024 - 14 - input.size() % 512 + pad % 8, ' ') + "\xe2\x82\xac</r>";
        QBuffer buffer(&input);
        buffer.open(QIODevice::ReadOnly);
        CXmlReader reader;
        CXmlRecorder recorder;
        ASSERT_TRUE(reader.ParseStream(buffer, recorder, QStringLiteral("s")))
            << reader.Context().Text().toStdString();
        EXPECT_TRUE(recorder.events.first().endsWith(QString::fromUtf8("x\xc3\xa9\xf0\x9f\x98\x80 @0")))
            << pad;
        EXPECT_TRUE(recorder.events.join(QString()).contains(QStringLiteral("\u20ac"))) << pad;
    }
}

TEST(XmlReader, ParsesFilesAndNamesThemInMessages)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.vok"));
    {
        // The inner block closes the file, so its content is written out before the reader opens
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kProject);
    }
    CXmlReader reader;
    ProjectHandler project;
    ASSERT_TRUE(reader.ParseFile(path, project)) << reader.Context().Text().toStdString();
    EXPECT_EQ(project.tasks.tasks.size(), 2u);

    ProjectHandler missing;
    EXPECT_FALSE(reader.ParseFile(folder.filePath(QStringLiteral("gone.vok")), missing));
    // The message carries the file's name without its folder, followed by the system's reason.
    EXPECT_EQ(reader.Context().FirstError().toStdString(),
              ("gone.vok: cannot open the file: No such file or directory"));
}

TEST(XmlReader, ReadErrorIsNotTheEndOfTheFile)
{
    // Gives the first block, then fails.
    class BrokenDevice : public QIODevice
    {
    public:
        BrokenDevice() { open(QIODevice::ReadOnly); }

    protected:
        // Fills the whole request the first time, so the document is still open when the second
        // read fails. Reporting the end of the input there would blame the document for a fault of
        // the device.
        qint64 readData(char* data, qint64 length) override
        {
            if (m_given) {
                setErrorString(QStringLiteral("Input/output error"));
                return -1;
            }
            m_given = true;
            const QByteArray block = "<project>" + QByteArray(length - 9, ' ');
            std::copy(block.begin(), block.end(), data);
            return length;
        }
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        bool m_given = false;
    } device;
    CXmlReader reader;
    CXmlRecorder recorder;
    // The reader must pass on the device's error text, not report an unexpected end of file.
    EXPECT_FALSE(reader.ParseStream(device, recorder, QStringLiteral("plan.vok")));
    EXPECT_TRUE(reader.Context().FirstError().endsWith(QStringLiteral("read error: Input/output error")))
        << reader.Context().FirstError().toStdString();
}

TEST(XmlReader, ParseInsideAParseIsRefused)
{
    struct Nested : CXmlHandler
    {
        void OnStartElement(CXmlReader& reader, QStringView) override
        {
            CXmlRecorder inner;
            // Calls the reader that is delivering this event. The inner call must return false and
            // leave the outer parse able to finish.
            nested = reader.Parse("<x/>", inner);
        }
        // Starts as true, so the test also fails if the handler is never called.
        bool nested = true;
    } handler;
    CXmlReader reader;
    EXPECT_TRUE(reader.Parse("<r/>", handler));
    EXPECT_FALSE(handler.nested);
}

} // namespace

namespace {

// A buffer that reports fewer bytes than it holds, as a file that grows
// while it is read.
class CGrowingBuffer : public QBuffer
{
public:
    // Reports 7 bytes less, but not below zero, while reading still gives them all. A reader that
    // trusted the size would lose the end of the document.
    qint64 size() const override { return std::max<qint64>(QBuffer::size() - 7, 0); }
};

// A stream of known size is read into the parser's own buffer: it gives
// the same events and messages as the same bytes parsed in memory, for
// whole, damaged and stopped documents, and for a file that grew.
TEST(XmlReader, AStreamReadsAsTheSameBytesInMemory)
{
    // Adds a handler failure to the comparison, so that stopping in the middle is also seen to be
    // alike from memory and from a device.
    struct SStopper : CXmlRecorder
    {
        void OnStartElement(CXmlReader& reader, QStringView name) override
        {
            CXmlRecorder::OnStartElement(reader, name);
            if (name == u"stop")
                reader.Fail(QStringLiteral("stopped here"));
        }
    };
    const struct
    {
        const char* name;
        QByteArray input;
    } cases[] = {
        {"whole", "<?xml version=\"1.0\"?>\n<r a=\"1\"><t>x&amp;y</t>\n</r>\n"},
        {"mismatched tag", "<r><t></r>"},
        {"cut short", "<r><t a=\"1"},
        {"no element", "   \n"},
        {"not XML", "PK\x03\x04 zipped"},
        {"stopped by a handler", "<r><stop/><t/></r>"},
        {"an entity declared", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>"},
        {"multi-byte characters", "<r v=\"\xc3\xa9\xf0\x9f\x98\x80\">\xe2\x82\xac</r>"},
        {"empty", ""},
    };
    for (const auto& test : cases) {
        // Each input is streamed twice, once with its true size and once with a size that is too
        // small.
        for (const bool growing : {false, true}) {
            CXmlReader inMemory;
            SStopper fromMemory;
            const bool memoryParsed = inMemory.Parse(test.input, fromMemory, QStringLiteral("s"));
            std::unique_ptr<QBuffer> buffer =
                growing ? std::make_unique<CGrowingBuffer>() : std::make_unique<QBuffer>();
            buffer->setData(test.input);
            buffer->open(QIODevice::ReadOnly);
            CXmlReader streamed;
            SStopper fromStream;
            // Compared with the parse from memory, so the cases need no expected results of their
            // own.
            EXPECT_EQ(streamed.ParseStream(*buffer, fromStream, QStringLiteral("s")), memoryParsed)
                << test.name << " growing " << growing;
            EXPECT_EQ(fromStream.events, fromMemory.events) << test.name << " growing " << growing;
            // The messages include line and column, so positions must agree as well.
            EXPECT_EQ(streamed.Context().Text().toStdString(), inMemory.Context().Text().toStdString())
                << test.name << " growing " << growing;
            EXPECT_EQ(streamed.GetHandlerCount(), 0u) << test.name;
        }
    }
}

} // namespace

namespace {

// Dates read in a row, repeated, alternating and more than the reader keeps,
// read as a reader that never saw them reads each; also where the
// missing-date text is, or trims to, one of the dates.
TEST(XmlReader, RepeatedDatesReadAsFirstReadings)
{
    // Holds repeats near and far apart, a day that does not exist (2023-02-29) beside one that
    // does (2024-02-29), 24:00, a date without a time and the usual missing-date text.
    const char* const texts[] = {"2024-03-04T08:00", "2024-03-04T17:00",
                                 "2024-03-05T08:00", "2024-03-04T08:00",
                                 "2024-03-06T08:00", "2024-03-07T08:00",
                                 "2024-03-08T08:00", "2024-03-04T08:01",
                                 "2024-03-04T08:00", "2024-02-29T08:00",
                                 "2023-02-29T08:00", "2024-03-07T24:00",
                                 "2024-03-04",       "NA",
                                 "2024-03-08T08:00", "2024-03-04T17:00"};
    struct SDates : CXmlHandler
    {
        void OnStartElement(CXmlReader& reader, QStringView) override
        {
            const COleDateTime eight(1899, 12, 30, 8, 0, 0);
            for (int i = 0; i < reader.GetAttributeCount(); ++i) {
                const char* raw = reader.GetAttributeValueUtf8(i);
                COleDateTime kept, fresh;
                // A new reader for each value has no earlier dates to draw on, so its answer is
                // the reference for the reader that has been reading in a row.
                CXmlReader freshReader;
                freshReader.GetDateFormat().m_missingDateText = missing;
                const bool keptRead = reader.ReadDateValue(raw, kept, eight);
                const bool freshRead = freshReader.ReadDateValue(raw, fresh, eight);
                EXPECT_EQ(keptRead, freshRead) << raw << " missing " << missing.toStdString();
                // The status is compared along with the number, so a null or invalid date cannot
                // pass for a valid one with the same m_dt.
                EXPECT_EQ(kept.GetStatus(), fresh.GetStatus()) << raw << " missing " << missing.toStdString();
                EXPECT_EQ(kept.m_dt, fresh.m_dt) << raw << " missing " << missing.toStdString();
                ++count;
            }
        }
        QString missing;
        int count = 0;
    };
    // One tag with 3 * 16 attributes. The names count up from a0, a100 and a200, because a
    // repeated name would fail the parse. Round 0 takes the texts in order, round 1 every second
    // one and round 2 every third, so the same dates return at different distances.
    QByteArray input = "<r";
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(texts); ++i)
            input += " a" + QByteArray::number(round * 100 + int(i)) + "=\"" +
                     texts[(i * (round + 1)) % std::size(texts)] + "\"";
    input += "/>";
    for (const char* missing : {"NA", "2024-03-04T08:00", " 2024-03-05T08:00 "}) {
        SDates handler;
        CXmlReader reader;
        // Both readers must use the same missing-date text, so the handler gets a copy for the
        // fresh ones.
        handler.missing = reader.GetDateFormat().m_missingDateText = QString::fromLatin1(missing);
        ASSERT_TRUE(reader.Parse(input, handler)) << reader.Context().Text().toStdString();
        // 48 values read means that the comparisons in the handler ran for each attribute.
        EXPECT_EQ(handler.count, 48) << missing;
    }
}

} // namespace

namespace {

// Text runs joined up to the next tag: how many runs expat gives a text
// depends on where the reader's pieces end, the text itself does not.
struct SJoinedTextRecorder : CXmlRecorder
{
    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        // The collected text goes out before the tag, which keeps the events in document order.
        EndText();
        CXmlRecorder::OnStartElement(reader, name);
    }
    void OnCharacterData(CXmlReader& reader, QStringView text) override
    {
        // The depth is taken from the first run, since the text is recorded only when it ends.
        if (text_.isEmpty())
            textDepth_ = reader.GetDepth();
        text_ += text;
    }
    void OnEndElement(CXmlReader& reader, QStringView name) override
    {
        EndText();
        CXmlRecorder::OnEndElement(reader, name);
    }
    // Records the joined text, if there is one, and starts over. Callers also need it after a
    // parse, because a failed one can stop before the tag that would have ended the text.
    void EndText()
    {
        if (!text_.isEmpty())
            events << QStringLiteral("'%1' @%2").arg(text_).arg(textDepth_);
        text_.clear();
    }
    QString text_;
    int textDepth_ = 0;
};

// A stream whose size is not known (a pipe), handed out as it is read.
class CSequentialBytes : public QIODevice
{
public:
    explicit CSequentialBytes(const QByteArray& bytes) : m_bytes(bytes) { open(QIODevice::ReadOnly); }
    // Tells Qt that the device has no fixed size and no position to seek to, which sends the
    // reader the way it takes for pipes.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 length) override
    {
        // Gives what is left when the request is larger, and 0 once the bytes are used up.
        const qint64 count = std::min(length, m_bytes.size() - m_at);
        std::copy(m_bytes.constData() + m_at, m_bytes.constData() + m_at + count, data);
        m_at += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

// Streams longer than one read piece (a megabyte): a file of known size is
// read whole, a stream of unknown size is cut into pieces inside tags,
// values, texts and characters; each reads as the same bytes in memory.
TEST(XmlReader, StreamsReadWholeOrInPiecesReadAsOneBlock)
{
    // Must match the size of the reader's pieces, or the cuts would miss the places the cases are
    // built around.
    constexpr int kPiece = 1 << 20;
    QByteArray tags;
    // Long tags, so that few of them reach past the pieces' ends.
    for (int i = 0; tags.size() < kPiece + 5000; ++i)
        tags += "<task id=\"" + QByteArray::number(i) + "\" note=\"" + QByteArray(997, 'n') + "\"/>\n";
    // The cut character starts at offset 3 + kPiece - 4, the last byte of the first piece, so one
    // of its three bytes lies in that piece and two in the next. The damaged cases put their error
    // after the first piece, where line and column must still count from the start of the
    // document.
    const struct
    {
        const char* name;
        QByteArray input;
    } cases[] = {
        {"tags across pieces", "<r>" + tags + "</r>"},
        {"a value over three pieces", "<r><t v=\"" + QByteArray(3 * kPiece + 17, 'x') + "\"/></r>"},
        {"a text over two pieces", "<r>" + QByteArray(2 * kPiece + 3, 'y') + "</r>"},
        {"a character cut by the piece", "<r>" + QByteArray(kPiece - 4, 'a') + "\xe2\x82\xac</r>"},
        {"damaged after a piece", "<r>" + tags + "<t></r>"},
        {"cut short after a piece", "<r>" + tags + "<t a=\"1"},
    };
    for (const auto& test : cases) {
        CXmlReader inMemory;
        SJoinedTextRecorder fromMemory;
        const bool memoryParsed = inMemory.Parse(test.input, fromMemory, QStringLiteral("s"));
        // Brings out text that was still being collected when the parse ended, so that both sides
        // are complete before they are compared.
        fromMemory.EndText();
        for (const bool sequential : {false, true}) {
            SCOPED_TRACE(sequential ? "in pieces" : "whole");
            QBuffer buffer;
            buffer.setData(test.input);
            buffer.open(QIODevice::ReadOnly);
            CSequentialBytes stream(test.input);
            // The cast gives both branches a common type; without it the two device classes would
            // not fit into one conditional expression.
            QIODevice& device = sequential ? static_cast<QIODevice&>(stream) : buffer;
            CXmlReader streamed;
            SJoinedTextRecorder fromStream;
            EXPECT_EQ(streamed.ParseStream(device, fromStream, QStringLiteral("s")), memoryParsed)
                << test.name;
            fromStream.EndText();
            // Compared inside EXPECT_TRUE, so that a failure prints the case's name and not
            // megabytes of text.
            EXPECT_TRUE(fromStream.events == fromMemory.events) << test.name;
            EXPECT_EQ(streamed.Context().Text().toStdString(), inMemory.Context().Text().toStdString())
                << test.name;
        }
    }
}

} // namespace
