// Typed attributes read from the texts that files may hold: what each getter
// accepts, and that it leaves its output alone on a text it cannot read.
#include "model/xml/XmlReader.h"

#include "model/format/DateTimeTemplates.h"
#include "model/format/PackedDuration.h"
#include "model/tests/FormatTestSupport.h"
#include "platform/LocaleInfo.h"

#include "XmlRoundTrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace {

// Each getter starts from an output of 7 (or 7 days, 0.07 money units) and
// reports "+ value" when it read the text, "- value" when it did not.
using Getter = std::function<std::string(CXmlReader&)>;

// Puts the return value and the output into one string, so a single comparison also catches a
// getter that fails yet has changed its output: an untouched 7 must print as "- 7".
std::string Outcome(bool found, const std::string& value)
{
    return (found ? "+ " : "- ") + value;
}

std::string Text(int value)
{
    return std::to_string(value);
}
// Ten significant digits without trailing zeros, so 8.0 prints as "8", where std::to_string would
// give "8.000000".
std::string Text(double value)
{
    return QString::number(value, 'g', 10).toStdString();
}
// Null gets a word of its own because some texts read successfully as null. An untouched 7.0 is
// seven days after 1899-12-30 and prints as 1900-01-06T00:00.
std::string Text(const COleDateTime& value)
{
    return value.IsNull()
               ? "null"
               : CDateTimeFormat().FormatDateTime(value, DateTimeCodes::FileDateTime).toStdString();
}

// m_cur counts ten-thousandths of a unit, so 12.34 prints as 123400.
std::string Text(const COleCurrency& value)
{
    return std::to_string(value.m_cur);
}
std::string Text(ColorRef value)
{
    return QString::number(value, 16).toStdString();
}

// A getter whose output starts as initial.
template <typename T, typename Get> Getter Reading(T initial, Get get)
{
    // Each call starts from a fresh copy of initial, which keeps one case's result out of the
    // next. The type of initial also picks the Text overload: ColorRef(7) prints in hexadecimal.
    return [initial, get](CXmlReader& r) {
        T value = initial;
        const bool found = get(r, value);
        return Outcome(found, Text(value));
    };
}

struct Case
{
    const char* text;
    const char* read;
};

void ExpectReads(const char* kind, const Getter& get, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(ReadAttribute(QString::fromUtf8(c.text), get), c.read) << kind << " \"" << c.text << '"';
}

TEST(XmlAttributes, Flags)
{
    // The first list starts from false and the second from true, so each expected value shows that
    // the getter wrote it. "maybe" and the empty text still count as read, as false.
    const auto flag = [](CXmlReader& r, bool& v) { return r.GetBoolAttribute(u"v", v); };
    ExpectReads(
        "bool", Reading(false, flag),
        {{"Yes", "+ 1"}, {"TRUE", "+ 1"}, {"t", "+ 1"}, {"y", "+ 1"}, {"1", "+ 1"}, {"yonder", "+ 1"}});
    ExpectReads(
        "bool", Reading(true, flag),
        {{"0", "+ 0"}, {"no", "+ 0"}, {"10", "+ 0"}, {"false", "+ 0"}, {"", "+ 0"}, {"maybe", "+ 0"}});
}

TEST(XmlAttributes, Numbers)
{
    // The number at the start is read and the rest ignored: "12e3" gives 12 because the exponent
    // is not taken. A leading plus is refused here, though GetIntAttribute accepts it.
    ExpectReads("double",
                Reading(7.0, [](CXmlReader& r, double& v) { return r.GetDoubleAttribute(u"v", v); }),
                {{"8", "+ 8"},
                 {" -1.5", "+ -1.5"},
                 {"8 h", "+ 8"},
                 {".5", "+ 0.5"},
                 {"0.25", "+ 0.25"},
                 {"12e3", "+ 12"},
                 {"abc", "- 7"},
                 {"", "- 7"},
                 {"-", "- 7"},
                 {"+3", "- 7"}});
}

TEST(XmlAttributes, Lengths)
{
    CFixedLocaleInfo usEnglish = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo scope(usEnglish);
    // Bare numbers are inches: the application's locale says so, whichever
    // test registered or dropped one before.
    const CScopedApplicationLocale usLocale(UnitSystem::UnitedStates);
    // Results are 1440 to the inch and 20 to the point. 0.0125pt is 0.25 of a unit and rounds to
    // 0; 0.025pt is 0.5 and rounds to 1. 2000000in would be 2880000000, more than an int holds.
    ExpectReads("measure", Reading(7, [](CXmlReader& r, int& v) { return r.GetMeasureAttribute(u"v", v); }),
                {{"10pt", "+ 200"},
                 {"72PT", "+ 1440"},
                 {"1 in", "+ 1440"},
                 {"1\"", "+ 1440"},
                 {"2.54cm", "+ 1440"},
                 {"25.4 mm", "+ 1440"},
                 {"1", "+ 1440"},
                 {"0.0125pt", "+ 0"},
                 {"0.025pt", "+ 1"},
                 {"5px", "- 7"},
                 {"-1pt", "- 7"},
                 {"1e9in", "- 7"},
                 {"2000000in", "- 7"},
                 {"pt", "- 7"},
                 {"", "- 7"}});
    // One int carries two kinds of size: a percentage is stored negated and a length as it is, so
    // "50%" gives -50 and "72pt" gives 1440. A bare number is a percentage here, not inches.
    ExpectReads("size", Reading(7, [](CXmlReader& r, int& v) { return r.GetSizeAttribute(u"v", v); }),
                {{"50%", "+ -50"},
                 {"50", "+ -50"},
                 {"100 %", "+ -100"},
                 {"0%", "+ 0"},
                 {"72pt", "+ 1440"},
                 {"1in", "+ 1440"},
                 {"0pt", "+ 0"},
                 {"101%", "- 7"},
                 {"-5%", "- 7"},
                 {"wide", "- 7"}});
}

TEST(XmlAttributes, Percentages)
{
    // Halves round away from zero: 49.5 gives 50 and -49.5 gives -50.
    ExpectReads("percent", Reading(7, [](CXmlReader& r, int& v) { return r.GetPercentAttribute(u"v", v); }),
                {{"50%", "+ 50"},
                 {" 50 % ", "+ 50"},
                 {"-5%", "+ -5"},
                 {"100", "+ 100"},
                 {"49.5", "+ 50"},
                 {"-49.5%", "+ -50"},
                 {"101", "- 7"},
                 {"%5", "- 7"},
                 {"5%%", "- 7"},
                 {"5 pt", "- 7"},
                 {"", "- 7"}});
    // Bounds from the caller replace the default ones and are inclusive: 1000 passes, 1001 does
    // not.
    ExpectReads("percent 0..1000",
                Reading(7, [](CXmlReader& r, int& v) { return r.GetPercentAttribute(u"v", v, 0, 1000); }),
                {{"250%", "+ 250"}, {"1000", "+ 1000"}, {"1001", "- 7"}, {"-5", "- 7"}});
}

TEST(XmlAttributes, Durations)
{
    // Shown as "amount u<unit>", "?" for an estimate; days are the unit of a bare number.
    const Getter days = [](CXmlReader& r) {
        // Left untouched, this 7 unpacks to amount 0 and unit 7, which is what the refused texts
        // print.
        int v = 7;
        const bool found = r.GetDurationAttribute(u"v", v, CPackedDuration(0, DurationUnit::Days).Packed());
        const CPackedDuration d = CPackedDuration::FromPacked(v);
        return Outcome(found, Text(d.Amount()) + (d.IsEstimated() ? "? u" : " u") + Text(d.Unit()));
    };
    // Times are kept in minutes whatever their unit. A day is 480, so "5d" is 2400; an "ed" day is
    // 1440; a month is 20 days, so "2mo" is 2 * 20 * 480 = 19200.
    ExpectReads("duration", days,
                {{"5d", "+ 2400 u2"},
                 {"5 days", "+ 2400 u2"},
                 {"5", "+ 2400 u2"},
                 {"2ed", "+ 2880 u8"},
                 {"3d?", "+ 1440? u2"},
                 {"-2d", "+ -960 u2"},
                 {"50%", "+ 50 u5"},
                 {"90m", "+ 90 u0"},
                 {"1.5h", "+ 90 u1"},
                 {"2mo", "+ 19200 u4"},
                 {"abc", "- 0 u7"},
                 {"5x", "- 0 u7"},
                 {"67108864m", "- 0 u7"}});
}

TEST(XmlAttributes, Money)
{
    // Digits past the fourth decimal are cut, not rounded: 1234.56789 gives 12345678. Parentheses
    // make an amount negative.
    ExpectReads("money",
                Reading(COleCurrency(700),
                        [](CXmlReader& r, COleCurrency& v) { return r.GetCurrencyAttribute(u"v", v); }),
                {{"12.34", "+ 123400"},
                 {"1234.56789", "+ 12345678"},
                 {"-5", "+ -50000"},
                 {"(5)", "+ -50000"},
                 {"1 234.5", "+ 12345000"},
                 {"abc", "- 700"},
                 {"$5", "- 700"},
                 {"", "- 700"}});
}

TEST(XmlAttributes, DatesAndTimes)
{
    // Lies on day zero, so it is a bare time of day; a date written without a time takes it.
    const COleDateTime eight(1899, 12, 30, 8, 0, 0);
    ExpectReads("date",
                Reading(COleDateTime(7.0),
                        [&](CXmlReader& r, COleDateTime& v) { return r.GetDateAttribute(u"v", v, eight); }),
                {{"2024-03-05T17:30", "+ 2024-03-05T17:30"},
                 {"2024-03-05", "+ 2024-03-05T08:00"},
                 {"", "+ null"},
                 {"NA", "+ null"},
                 {"na", "+ null"},
                 {"2024-13-01", "- 1900-01-06T00:00"},
                 {"invalid", "- 1900-01-06T00:00"},
                 {"soon", "- 1900-01-06T00:00"}});
    // Times lie on day zero, so "24:00" becomes midnight of 1899-12-31.
    ExpectReads("time",
                Reading(COleDateTime(7.0),
                        [](CXmlReader& r, COleDateTime& v) { return r.GetTimeAttribute(u"v", v); }),
                {{"08:00", "+ 1899-12-30T08:00"},
                 {"24:00", "+ 1899-12-31T00:00"},
                 {"7:5", "+ 1899-12-30T07:05"},
                 {"", "+ null"},
                 {"NA", "+ null"},
                 {"25:00", "- 1900-01-06T00:00"},
                 {"08:60", "- 1900-01-06T00:00"},
                 {"x", "- 1900-01-06T00:00"}});
}

TEST(XmlAttributes, Colours)
{
    // Red is the lowest byte, so #FF8000 is 0x0080FF. "none" and "DEFAULT" give values above
    // 0xFFFFFF, which no six-digit colour can equal.
    ExpectReads("colour",
                Reading(ColorRef(7), [](CXmlReader& r, ColorRef& v) { return r.GetColorAttribute(u"v", v); }),
                {{"#FF8000", "+ 80ff"},
                 {"#ff8000", "+ 80ff"},
                 {"Red", "+ ff"},
                 {"none", "+ ffffffff"},
                 {"DEFAULT", "+ ff000000"},
                 {"#FF80", "- 7"},
                 {"#FF80001", "- 7"},
                 {"chartreuse2", "- 7"},
                 {"", "- 7"}});
}

} // namespace
