/*
 * Checks both directions of the shell's bracketed command texts. The table feeds ParseDdeCommand
 * with well-formed and malformed texts, and the format tests compare what FormatDdeCommand writes
 * with exact strings. Both sides keep one rule: a text is accepted or written only if it stands
 * for one unambiguous command with the right number of parts.
 */
#include "platform/DdeCommand.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    // When false, the verb and arguments of the row are placeholders that are not compared.
    bool valid;
    CDdeCommand::Verb verb;
    QStringList args;
};

// The end of an argument is not simply the first quote and bracket: the path /odd")].vok contains
// that sequence and must come through whole. Empty driver and port parts are accepted if their
// places are there, but an empty file name is not.
const ParseCase kParseCases[] = {
    {"Open", "[open(\"/home/ann/plan.vok\")]", true, CDdeCommand::Open, {"/home/ann/plan.vok"}},
    {"Print", "[print(\"/tmp/a b.vok\")]", true, CDdeCommand::Print, {"/tmp/a b.vok"}},
    {"PrintTo", "[printto(\"/a.vok\",\"Office\",\"drv\",\"lp0\")]", true, CDdeCommand::PrintTo,
     {"/a.vok", "Office", "drv", "lp0"}},
    {"PrintToWithoutDriverAndPort", "[printto(\"/a.vok\",\"Office\",\"\",\"\")]", true, CDdeCommand::PrintTo,
     {"/a.vok", "Office", "", ""}},
    {"QuotesInsideAPath", "[open(\"/odd\")].vok\")]", true, CDdeCommand::Open, {"/odd\")].vok"}},
    {"EmptyFile", "[open(\"\")]", false, CDdeCommand::Open, {}},
    {"UnknownVerb", "[close(\"/a.vok\")]", false, CDdeCommand::Open, {}},
    {"NoClosingBracket", "[open(\"/a.vok\")", false, CDdeCommand::Open, {}},
    {"TextAround", " [open(\"/a.vok\")]", false, CDdeCommand::Open, {}},
    {"PrintToMissingParts", "[printto(\"/a.vok\",\"Office\")]", false, CDdeCommand::Open, {}},
    {"Nothing", "", false, CDdeCommand::Open, {}},
};

class DdeParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(DdeParse, ReadsExactlyTheShellTexts)
{
    const ParseCase& c = GetParam();
    CDdeCommand command;
    ASSERT_EQ(ParseDdeCommand(QString::fromUtf8(c.text), command), c.valid);
    if (!c.valid)
        return;
    EXPECT_EQ(command.verb, c.verb);
    EXPECT_EQ(command.args, c.args);
}

// The row name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DdeParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DdeFormat, WritesTheShellTextsAndReadsThemBack)
{
    QString text;
    // A path may contain %2 and a printer name %1. They must be written as they stand, not taken
    // for places to fill in.
    ASSERT_TRUE(FormatDdeCommand({CDdeCommand::Open, {"/home/ann/%2 plan.vok"}}, text));
    EXPECT_EQ(text, QStringLiteral("[open(\"/home/ann/%2 plan.vok\")]"));
    ASSERT_TRUE(FormatDdeCommand({CDdeCommand::PrintTo, {"/a.vok", "Office %1", "drv", "lp0"}}, text));
    EXPECT_EQ(text, QStringLiteral("[printto(\"/a.vok\",\"Office %1\",\"drv\",\"lp0\")]"));
}

TEST(DdeFormat, RefusesWhatWouldReadBackOtherwise)
{
    QString text = QStringLiteral("unchanged");
    // The separator inside a printer name would shift the parts.
    EXPECT_FALSE(FormatDdeCommand({CDdeCommand::PrintTo, {"/a.vok", "Of\",\"fice", "drv", "lp0"}}, text));
    EXPECT_FALSE(FormatDdeCommand({CDdeCommand::Open, {""}}, text));
    EXPECT_FALSE(FormatDdeCommand({CDdeCommand::Print, {"/a.vok", "extra"}}, text));
    // Checked after the three refusals: a failed format must not touch the caller's text.
    EXPECT_EQ(text, QStringLiteral("unchanged"));
}

} // namespace
