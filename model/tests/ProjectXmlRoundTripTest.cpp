// The project element written, read back and written again.
#include "model/tests/ProjectXmlTestSupport.h"

namespace {

TEST_F(ProjectXmlTest, ARichProjectReadsBackToTheSameBytes)
{
    std::unique_ptr<CProjectData> original = RichProject();
    const QByteArray first = WriteProjectElementText(*original);
    CReadContext context;
    bool parsed = false;
    std::unique_ptr<CProjectData> read = Read(first, context, &parsed);
    ASSERT_TRUE(parsed) << context.Text().toStdString();
    EXPECT_TRUE(context.Messages().empty()) << context.Text().toStdString();
    const QByteArray second = WriteProjectElementText(*read);
    EXPECT_EQ(second.toStdString(), first.toStdString());
}

} // namespace
