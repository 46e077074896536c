/*
 * Sends values through the writer and back through the reader and expects the same value at the
 * end, with edge cases such as extremes, nulls and characters that XML reserves. Text, integers
 * and words have their own loops over CXmlRoundTrip; most other types go through ExpectRoundTrip,
 * which takes the values, a write and a read function and a start value. A start value unlike the
 * tested ones shows that the reader really set its variable.
 */
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include "model/format/Colors.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/PackedDuration.h"

#include "XmlRoundTrip.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Writes value as the attribute "v" and as the element's text.
std::function<void(CXmlWriter&)> AttributeAndText(const QString& value)
{
    // Captures a copy, because the function runs after the parameter's reference has ended.
    return [value](CXmlWriter& w) {
        w.WriteAttribute(u"v", value);
        w.CloseStartTag(false);
        w.WriteText(value);
    };
}

// The null string counts as equal to the empty one that comes back. The line break entries survive
// only as character references: an XML parser turns a literal CR into LF, and breaks and tabs
// inside an attribute into blanks.
const QString kAwkward[] = {
    QString(),
    QStringLiteral(" leading and trailing blanks "),
    QStringLiteral("line\r\nbreaks\rand\nmore\n"),
    QStringLiteral("\ttabs\t\tinside\t"),
    QStringLiteral("quotes \" and ' and markup <a href=\"x\">&amp;</a> >"),
    QStringLiteral("caf\u00e9 \u00ff \u0100 \u20ac \u4e2d\u6587 \ufffd"),
    QString::fromUtf8("outside the BMP: \xf0\x9f\x98\x80 \xf0\x90\x8d\x88"),
    QStringLiteral("]]> <!-- --> <?pi?> &#10; &lt;"),
};

TEST(XmlRoundTrip, TextInAttributesAndContent)
{
    for (const QString& value : kAwkward) {
        CXmlRoundTrip trip;
        // No entry has this text, so even for the null string the attribute must be found and read
        // as empty.
        QString read = QStringLiteral("unset");
        ASSERT_TRUE(
            trip.Run(AttributeAndText(value), [&](CXmlReader& r) { r.GetStringAttribute(u"v", read); }));
        EXPECT_EQ(read, value) << value.toStdString();
        EXPECT_EQ(trip.text, value) << value.toStdString();
        // Where char is signed, the bytes of a UTF-8 sequence are negative and fail here, as a NUL
        // does.
        for (const char byte : trip.bytes)
            ASSERT_TRUE(byte > 0) << "pure ASCII: " << trip.bytes.toStdString();
    }
}

TEST(XmlRoundTrip, ControlCharactersAreDroppedAndTheFileStillOpens)
{
    CXmlRoundTrip trip;
    QString read;
    // The literal is split because \x1bb would be taken as one hex escape. U+D800 is a high
    // surrogate without its low half, since U+FFFF follows it; both are dropped along with the
    // controls.
    const QString value = QStringLiteral("a\x01\x02\x1b"
                                         "b") +
                          QChar(0xD800) + QChar(0xFFFF) + u'c';
    ASSERT_TRUE(trip.Run(AttributeAndText(value), [&](CXmlReader& r) { r.GetStringAttribute(u"v", read); }));
    EXPECT_EQ(read, QStringLiteral("abc"));
    EXPECT_EQ(trip.text, QStringLiteral("abc"));
}

TEST(XmlRoundTrip, IntegersAndWords)
{
    // The last two words differ only in case, so indexes 1 and 2 both come back right only if the
    // reader tells case apart.
    static constexpr QStringView words[] = {u"none", u"Some", u"some"};
    const int ints[] = {INT_MIN, -1, 0, 7, INT_MAX};
    for (const int value : ints) {
        for (int index = 0; index < 3; ++index) {
            CXmlRoundTrip trip;
            // Both start values lie outside what is written, so an attribute that was not read
            // shows up as a mismatch.
            int readInt = 12345;
            int readIndex = -1;
            ASSERT_TRUE(trip.Run(
                [&](CXmlWriter& w) {
                    w.WriteIntAttribute(u"i", value);
                    w.WriteEnumAttribute(u"w", index, words);
                    w.CloseStartTag(false);
                },
                [&](CXmlReader& r) {
                    r.GetIntAttribute(u"i", readInt);
                    r.GetEnumAttribute(u"w", readIndex, words);
                }));
            EXPECT_EQ(readInt, value);
            EXPECT_EQ(readIndex, index);
        }
    }
}

// Equality as it matters for a value that went through a text: dates to
// well below a second.
template <typename T> bool Same(const T& a, const T& b)
{
    return a == b;
}
// Overload resolution prefers this to the template for dates. Two null dates are the same by
// status alone, without a look at m_dt; for valid ones 1e-9 of a day is about 0.09 milliseconds.
bool Same(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && (!a.IsValid() || std::abs(a.m_dt - b.m_dt) < 1e-9);
}

// Writes each value as the attribute "v" of an empty element and reads it
// back into a variable that starts as initial.
template <typename T, typename Write, typename Read>
void ExpectRoundTrip(const std::vector<T>& values, Write write, Read read, const T& initial)
{
    for (const T& value : values) {
        CXmlRoundTrip trip;
        T back = initial;
        // Holds the reader's own answer, so the return value is checked as well as the variable it
        // filled.
        bool found = false;
        ASSERT_TRUE(trip.Run(
            [&](CXmlWriter& w) {
                write(w, value);
                w.CloseStartTag(true);
            },
            [&](CXmlReader& r) { found = read(r, back); }));
        EXPECT_TRUE(found) << trip.bytes.toStdString();
        EXPECT_TRUE(Same(back, value)) << trip.bytes.toStdString();
    }
}

int Packed(int minutes, int unit, bool estimated = false)
{
    return CPackedDuration(minutes, unit, estimated).Packed();
}

TEST(XmlRoundTrip, Numbers)
{
    // The fractions have at most four decimals, as the writer rounds to that many; 1.23456 would
    // not come back unchanged.
    ExpectRoundTrip<double>(
        {0, 8, 0.25, -1.5, 1234.5678, -0.0001, 1e9},
        [](CXmlWriter& w, double v) { w.WriteDoubleAttribute(u"v", v); },
        [](CXmlReader& r, double& v) { return r.GetDoubleAttribute(u"v", v); }, 12345.0);
    ExpectRoundTrip<bool>(
        {true, false}, [](CXmlWriter& w, bool v) { w.WriteBoolAttribute(u"v", v); },
        [](CXmlReader& r, bool& v) { return r.GetBoolAttribute(u"v", v); }, false);
    // With only two bool values, one start value cannot serve both: false has to overwrite true
    // here to prove that it was read.
    ExpectRoundTrip<bool>(
        {false}, [](CXmlWriter& w, bool v) { w.WriteBoolAttribute(u"v", v); },
        [](CXmlReader& r, bool& v) { return r.GetBoolAttribute(u"v", v); }, true);
}

TEST(XmlRoundTrip, LengthsAndPercentages)
{
    // Lengths are written in points at 20 units each, so 25 goes out as 1.25pt and has to return
    // as exactly 25.
    ExpectRoundTrip<int>(
        {0, 1, 25, 1440, 28800, INT_MAX}, [](CXmlWriter& w, int v) { w.WriteMeasureAttribute(u"v", v); },
        [](CXmlReader& r, int& v) { return r.GetMeasureAttribute(u"v", v); }, -7);
    // A size below zero stands for a percentage, -50 being written as 50%, while zero and above
    // are lengths in points. The sign has to be restored on reading.
    ExpectRoundTrip<int>(
        {-100, -50, -1, 0, 25, 1440}, [](CXmlWriter& w, int v) { w.WriteSizeAttribute(u"v", v); },
        [](CXmlReader& r, int& v) { return r.GetSizeAttribute(u"v", v); }, -7);
    ExpectRoundTrip<int>(
        {-300, -5, 0, 100}, [](CXmlWriter& w, int v) { w.WritePercentAttribute(u"v", v); },
        [](CXmlReader& r, int& v) { return r.GetPercentAttribute(u"v", v); }, 7);
    // Fields that allow more than 100 percent say so.
    ExpectRoundTrip<int>(
        {101, 250, INT_MAX, INT_MIN}, [](CXmlWriter& w, int v) { w.WritePercentAttribute(u"v", v); },
        [](CXmlReader& r, int& v) { return r.GetPercentAttribute(u"v", v, INT_MIN, INT_MAX); }, 7);
}

TEST(XmlRoundTrip, Durations)
{
    // The comparison is on packed values, so unit and estimated mark count as well as minutes. 100
    // minutes in hours is 1.666..., with no finite decimal form, and must still return as 100
    // minutes.
    ExpectRoundTrip<int>(
        {Packed(2400, DurationUnit::Days), Packed(480, DurationUnit::ElapsedHours),
         Packed(1440, DurationUnit::Days, true), Packed(50, DurationUnit::Percent),
         Packed(-960, DurationUnit::Days), Packed(0, DurationUnit::Minutes),
         Packed(19200, DurationUnit::Months), Packed(10080, DurationUnit::ElapsedWeeks),
         Packed(90, DurationUnit::Hours), Packed(100, DurationUnit::Hours), Packed(1, DurationUnit::Weeks),
         Packed(-1, DurationUnit::ElapsedDays)},
        [](CXmlWriter& w, int v) { w.WriteDurationAttribute(u"v", v); },
        [](CXmlReader& r, int& v) { return r.GetDurationAttribute(u"v", v, Packed(0, DurationUnit::Days)); },
        7);
}

TEST(XmlRoundTrip, DurationsWithTheProjectsHoursPerDay)
{
    CXmlRoundTrip trip;
    int back = 0;
    ASSERT_TRUE(trip.Run(
        [](CXmlWriter& w) {
            // A day is now 7.5 * 60 = 450 minutes, and 900 / 450 gives 2d. At the default of 480
            // minutes it would be 1.875 days.
            w.GetNumberFormat().SetHoursPerDay(7.5);
            w.WriteDurationAttribute(u"v", Packed(900, DurationUnit::Days)); // two days of 7.5 hours
            w.CloseStartTag(true);
        },
        [&](CXmlReader& r) {
            // The reader needs the same setting before it reads the attribute; with 480 minutes a
            // day, 2d would come back as 960.
            r.GetNumberFormat().SetHoursPerDay(7.5);
            r.GetDurationAttribute(u"v", back, Packed(0, DurationUnit::Days));
        }));
    EXPECT_EQ(trip.bytes.toStdString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e v=\"2d\"/>");
    EXPECT_EQ(back, Packed(900, DurationUnit::Days));
}

TEST(XmlRoundTrip, MoneyDatesAndColours)
{
    const CCurrencyFormat file;
    // The amounts count ten-thousandths: 123400 is 12.34, and 1 is the smallest step, 0.0001. The
    // largest 64-bit values would lose digits on a way through double.
    ExpectRoundTrip<COleCurrency>(
        {COleCurrency(0), COleCurrency(123400), COleCurrency(-12345000), COleCurrency(1),
         COleCurrency(INT64_MAX), COleCurrency(-INT64_MAX)},
        [&](CXmlWriter& w, const COleCurrency& v) { w.WriteCurrencyAttribute(u"v", v, file); },
        [](CXmlReader& r, COleCurrency& v) { return r.GetCurrencyAttribute(u"v", v); }, COleCurrency(7));

    // Day zero of the OLE calendar at 8:00, handed to the reader as the time for dates written
    // without one.
    const COleDateTime eight(1899, 12, 30, 8, 0, 0);
    // These are written with their time, so the midnight values must stay at midnight and not pick
    // up eight.
    ExpectRoundTrip<COleDateTime>(
        {COleDateTime(2024, 3, 5, 8, 0, 0), COleDateTime(1899, 12, 30, 0, 0, 0),
         COleDateTime(1850, 6, 15, 13, 30, 0), COleDateTime(100, 1, 1, 0, 0, 0),
         COleDateTime(9999, 12, 31, 23, 59, 0), COleDateTime::Null()},
        [](CXmlWriter& w, const COleDateTime& v) { w.WriteDateTimeAttribute(u"v", v); },
        [&](CXmlReader& r, COleDateTime& v) { return r.GetDateAttribute(u"v", v, eight); },
        COleDateTime(7.0));
    // Only the day is written, so these values come back equal because the reader adds 8:00 from
    // eight.
    ExpectRoundTrip<COleDateTime>(
        {COleDateTime(2024, 2, 29, 8, 0, 0), COleDateTime(1700, 3, 1, 8, 0, 0), COleDateTime::Null()},
        [](CXmlWriter& w, const COleDateTime& v) { w.WriteDateAttribute(u"v", v); },
        [&](CXmlReader& r, COleDateTime& v) { return r.GetDateAttribute(u"v", v, eight); },
        COleDateTime(7.0));
    // Midnight at the end of a day, 1.0, is written as 24:00, which keeps it apart from 0.0 at the
    // start.
    ExpectRoundTrip<COleDateTime>(
        {COleDateTime(0.0), eight, COleDateTime(1899, 12, 30, 23, 59, 0), COleDateTime(1.0),
         COleDateTime::Null()},
        [](CXmlWriter& w, const COleDateTime& v) { w.WriteTimeAttribute(u"v", v); },
        [](CXmlReader& r, COleDateTime& v) { return r.GetTimeAttribute(u"v", v); }, COleDateTime(7.0));

    // The colours cover the different spellings: words for none and default, a name such as red,
    // and hex digits such as #010203. Plain 0 is black and must not be mistaken for one of the two
    // special values.
    ExpectRoundTrip<ColorRef>(
        {kColorNone, kColorDefault, MakeRgb(255, 0, 0), MakeRgb(1, 2, 3), MakeRgb(255, 255, 255), 0},
        [](CXmlWriter& w, ColorRef v) { w.WriteColorAttribute(u"v", v); },
        [](CXmlReader& r, ColorRef& v) { return r.GetColorAttribute(u"v", v); }, ColorRef(7));
}

} // namespace
