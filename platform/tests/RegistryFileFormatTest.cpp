/*
 * Checks the text format of the settings file in both directions between a CRegistryTree and
 * bytes. WriteRegistryFile puts out a header, then each key's full path in brackets followed by
 * its values as name=type:data. ReadRegistryFile fills a tree from such text, or returns false
 * with an error that starts with the line at fault.
 */
#include "platform/RegistryFileFormat.h"
#include "platform/RegistryTree.h"

#include <gtest/gtest.h>

namespace {

TEST(RegistryFileFormat, WritesOneLinePerKeyAndValue)
{
    CRegistryTree tree;
    // Creates the parents as well, which is why Tessival gets a line of its own without any
    // values.
    tree.CreateKey(QStringLiteral("Software\\Quorvane\\Tessival\\Empty"));
    // The lower-case path finds the existing key, and the file keeps the spelling the key was
    // created with.
    ASSERT_TRUE(tree.SetValue(QStringLiteral("software\\quorvane"), {QStringLiteral("Count"), quint32{12}}));
    // Escaped are the equals sign in the name, the percent sign, the line break and the space at
    // the end; the space inside the text stays as it is.
    ASSERT_TRUE(tree.SetValue(QStringLiteral("Software\\Quorvane"), {QStringLiteral("a=b"), QStringLiteral("50% \n ")}));
    ASSERT_TRUE(tree.SetValue(QStringLiteral("Software"), {QStringLiteral("Bytes"), QByteArray("\x01\xAB", 2)}));
    EXPECT_EQ(WriteRegistryFile(tree), QByteArray("TessivalSettings 1\n"
                                                  "[Software]\n"
                                                  "Bytes=binary:01ab\n"
                                                  "[Software\\Quorvane]\n"
                                                  "Count=dword:12\n"
                                                  "a%3Db=sz:50%25 %0A%20\n"
                                                  "[Software\\Quorvane\\Tessival]\n"
                                                  "[Software\\Quorvane\\Tessival\\Empty]\n"));
}

TEST(RegistryFileFormat, ReadsWhatEditorsLeave)
{
    CRegistryTree tree;
    QString error;
    // Blank lines are skipped, even before the header, and both kinds of line ending are accepted.
    ASSERT_TRUE(ReadRegistryFile("\r\n\nTessivalSettings 1\r\n[A\\B]\r\n\r\nx=sz:1\r\ny=dword:4294967295\n", tree,
                                 error));
    ASSERT_TRUE(tree.KeyExists(QStringLiteral("a")));
    const RegistryKeyData* key = tree.FindKey(QStringLiteral("a\\b"));
    ASSERT_TRUE(key);
    ASSERT_EQ(key->values.size(), 2u);
    EXPECT_EQ(key->values[0].data, RegistryData(QStringLiteral("1")));
    EXPECT_EQ(key->values[1].data, RegistryData(quint32{4294967295u}));
    // Empty input is a valid file with no keys: reading succeeds and clears what the tree held.
    EXPECT_TRUE(ReadRegistryFile(QByteArray(), tree, error));
    EXPECT_FALSE(tree.KeyExists(QStringLiteral("a")));
}

TEST(RegistryFileFormat, RefusesAnythingElseAndNamesTheLine)
{
    // Lines count from 1 with the header as the first. A dword takes digits only, up to
    // 4294967295, so 4294967296 is refused and not wrapped to 0.
    const struct {
        const char* name;
        QByteArray text;
        int line;
    } cases[] = {
        {"otherFile", "[Options]\nx=1\n", 1},
        {"newerVersion", "TessivalSettings 2\n", 1},
        {"valueBeforeKey", "TessivalSettings 1\nx=sz:1\n", 2},
        {"unknownType", "TessivalSettings 1\n[A]\nx=float:1\n", 3},
        {"noEquals", "TessivalSettings 1\n[A]\nx\n", 3},
        {"noType", "TessivalSettings 1\n[A]\nx=1\n", 3},
        {"dwordWithLetters", "TessivalSettings 1\n[A]\nx=dword:12a\n", 3},
        {"dwordTooLarge", "TessivalSettings 1\n[A]\nx=dword:4294967296\n", 3},
        {"dwordSigned", "TessivalSettings 1\n[A]\nx=dword:-1\n", 3},
        {"dwordEmpty", "TessivalSettings 1\n[A]\nx=dword:\n", 3},
        {"oddHex", "TessivalSettings 1\n[A]\nx=binary:abc\n", 3},
        {"notHex", "TessivalSettings 1\n[A]\nx=binary:zz\n", 3},
        {"badEscape", "TessivalSettings 1\n[A]\nx=sz:%G1\n", 3},
        {"cutEscape", "TessivalSettings 1\n[A]\nx=sz:%4\n", 3},
        {"unclosedKey", "TessivalSettings 1\n[A\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRegistryTree tree;
        tree.CreateKey(QStringLiteral("Before"));
        QString error;
        EXPECT_FALSE(ReadRegistryFile(c.text, tree, error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("line %1:").arg(c.line))) << error.toStdString();
        // A refused file must leave the tree as it was, with nothing half read.
        EXPECT_TRUE(tree.KeyExists(QStringLiteral("Before")));
    }
    CRegistryTree tree;
    QString error;
    // The bytes FF and FE never occur in UTF-8, so this key name can't be decoded.
    EXPECT_FALSE(ReadRegistryFile("TessivalSettings 1\n[\xFF\xFE]\n", tree, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
