// Texts read through the table of repeated texts are the values' own text,
// shared with the first reading of the same value in the same field, for
// as many distinct values as a field brings.
#include "model/xml/RepeatedTexts.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

TEST(RepeatedTexts, GivesEachValuesTextSharingThoseOfAFieldThatRepeat)
{
    const struct
    {
        const char* name;
        const char* utf8;
    } cases[] = {
        {"ascii", "Supplier 7"},
        {"accented", "Z\u00fcrich S\u00fcd"},
        {"beyondTheBasicPlane", "Phase \U0001F680"},
        {"oneLetter", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRepeatedTexts texts;
        const QString first = texts.Text(3, c.utf8);
        EXPECT_EQ(first, QString::fromUtf8(c.utf8));
        texts.Text(3, "another value between them");
        const QString again = texts.Text(3, c.utf8);
        EXPECT_EQ(again, first);
        EXPECT_TRUE(again.isSharedWith(first));
        EXPECT_EQ(texts.Text(4, c.utf8), first) << "in another field";
    }
    CRepeatedTexts texts;
    EXPECT_TRUE(texts.Text(3, "").isEmpty());
    EXPECT_TRUE(texts.Text(-1, "x") == QStringLiteral("x")) << "no field";
}

TEST(RepeatedTexts, AFieldOfDistinctValuesLeavesTheOthersShared)
{
    CRepeatedTexts texts;
    const QString supplier = texts.Text(11, "Supplier 1");
    // Names do not repeat: more of them than a field keeps.
    for (int i = 0; i < 4 * CRepeatedTexts::kMostKept; ++i) {
        const QByteArray name = "Task " + QByteArray::number(i);
        ASSERT_EQ(texts.Text(10, name.constData()), QString::fromLatin1(name)) << i;
        ASSERT_TRUE(texts.Text(11, "Supplier 1").isSharedWith(supplier)) << i;
        const QByteArray other = "Supplier " + QByteArray::number(i % 40);
        ASSERT_EQ(texts.Text(11, other.constData()), QString::fromLatin1(other)) << i;
    }
    EXPECT_EQ(texts.Text(10, "Task 3"), QStringLiteral("Task 3")) << "read again after the table filled";
}

} // namespace
