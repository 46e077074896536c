// Style objects created by their class names.
#include "styles/BorderStyle.h"
#include "styles/FieldSet.h"
#include "styles/GridStyle.h"

#include "platform/RuntimeClass.h"

#include "StyleTestSupport.h"

namespace {

class RuntimeClass : public StyleTest
{
};

TEST_F(RuntimeClass, CreatesByName)
{
    for (const char* name :
         {"CBorderEdgeStyle", "CBorderStyle", "CArrowStyle", "CLineStyle", "CConnectorStyle", "CItemStyle",
          "CCellStyle", "CGridStyle", "CFieldSet", "CFontSet", "CSheetCellStyle"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<CObject> object = CreateObjectByName(QString::fromLatin1(name));
        ASSERT_NE(object, nullptr);
        // className is a plain C string, so the text is compared, not the pointers.
        EXPECT_STREQ(object->GetRuntimeClass().className, name);
        EXPECT_EQ(object->GetRuntimeClass().schema, 0x80000000u);
    }
    // CreateObjectAs adds a type check: a class that exists but is of another type gives null, as
    // CFieldSet does below.
    std::unique_ptr<CStyleObject> style = CreateObjectAs<CStyleObject>(u"CBorderStyle");
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->IsEqual(CBorderStyle()));
    EXPECT_EQ(style->ElementName(), u"border");

    // Names match by exact case, and a failed lookup gives null.
    EXPECT_EQ(CreateObjectByName(u"cborderstyle"), nullptr);
    EXPECT_EQ(CreateObjectByName(u"CNoSuchStyle"), nullptr);
    EXPECT_EQ(CreateObjectAs<CStyleObject>(u"CFieldSet"), nullptr); // not a style
}

TEST_F(RuntimeClass, NamesAreTakenOnce)
{
    EXPECT_TRUE(RegisterRuntimeClass(CGridStyle::kRuntimeClass)); // again: harmless
    // A second record under a taken name is refused. If it had replaced the first, the name would
    // create a CFieldSet and the last check would get null.
    static const CRuntimeClass impostor{"CGridStyle", 0, &CreateRuntimeObject<CFieldSet>};
    EXPECT_FALSE(RegisterRuntimeClass(impostor));
    EXPECT_NE(CreateObjectAs<CGridStyle>(u"CGridStyle"), nullptr);
}

} // namespace
