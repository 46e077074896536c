/*
 * Checks that currency settings written as XML attributes read back unchanged, and that reading
 * replaces a setting only when its attribute is there. The first test sends one object through a
 * round trip into a second one; the second test parses an element over settings that are already
 * filled in.
 */
#include "model/format/CurrencyFormat.h"

#include "XmlRoundTrip.h"

#include <gtest/gtest.h>

namespace {

TEST(CurrencyFormatXml, SettingsReadBackEqual)
{
    CCurrencyFormat written;
    written.SetSymbol(QStringLiteral("\u20ac"));
    written.SetDigits(2);
    written.SetPositiveOrder(3);
    written.SetNegativeOrder(8);
    CXmlRoundTrip trip;
    CCurrencyFormat read;
    ASSERT_TRUE(trip.Run(
        [&](CXmlWriter& w) {
            written.WriteXml(w);
            // WriteXml adds attributes and leaves the start tag open, so the caller has to end it;
            // this gives the "/>" expected below.
            w.CloseStartTag(true);
        },
        [&](CXmlReader& r) { read.ReadXml(r); }));
    EXPECT_EQ(trip.bytes.toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<e symbol=\"&#8364;\" digits=\"2\" positiveOrder=\"3\" negativeOrder=\"8\"/>");
    EXPECT_EQ(read.GetSymbol(), written.GetSymbol());
    EXPECT_EQ(read.GetDigits(), 2);
    EXPECT_EQ(read.GetPositiveOrder(), 3);
    EXPECT_EQ(read.GetNegativeOrder(), 8);
}

TEST(CurrencyFormatXml, MissingAttributesKeepTheirSettings)
{
    CCurrencyFormat format;
    format.SetSymbol(QStringLiteral("kr"));
    format.SetDigits(2);
    format.SetPositiveOrder(3);
    format.SetNegativeOrder(8);
    CXmlReader reader;
    struct Reader : CXmlHandler
    {
        explicit Reader(CCurrencyFormat& f) : format(f) {}
        void OnStartElement(CXmlReader& r, QStringView) override { format.ReadXml(r); }
        CCurrencyFormat& format;
    } handler(format);
    // Of the symbol just the leading "Dollars" is kept. Digits and positive order have no
    // attribute here and stay 2 and 3.
    ASSERT_TRUE(reader.Parse("<currency symbol=\"Dollars and cents\" negativeOrder=\"5\"/>", handler));
    EXPECT_EQ(format.GetSymbol(), QStringLiteral("Dollars"));
    EXPECT_EQ(format.GetDigits(), 2);
    EXPECT_EQ(format.GetPositiveOrder(), 3);
    EXPECT_EQ(format.GetNegativeOrder(), 5);
}

} // namespace
