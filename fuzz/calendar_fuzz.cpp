#include "model/calendar/Calendar.h"
#include "model/format/PackedDuration.h"
#include "model/xml/XmlWriter.h"
#include "platform/LocaleInfo.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Calendar files: whatever the bytes, a load either fails and leaves the
// defaults with a reason, or succeeds; a calendar that loaded writes a file
// that loads into the same calendar and writes the same bytes again.
namespace {

QByteArray TextOf(const CCalendar& calendar)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CXmlWriter writer(&buffer);
        writer.WriteDeclaration();
        calendar.WriteXml(writer);
        writer.NewLine();
        if (!writer.Flush())
            __builtin_trap();
    }
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFixedLocaleInfo usEnglish = CFixedLocaleInfo::UsEnglish();
    static CScopedLocaleInfo scope(usEnglish);
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));

    CCalendar calendar;
    calendar.SetExceptionRange(COleDateTime(2024, 1, 1, 0, 0, 0), COleDateTime(), {});
    QString error;
    if (!calendar.LoadFromText(bytes, &error)) {
        if (error.isEmpty() || !(calendar == CCalendar()))
            __builtin_trap();
        return 0;
    }
    // The arithmetic must end on whatever hours were read.
    const COleDateTime start(2024, 3, 4, 8, 0, 0);
    calendar.AddDuration(start, (5 * 480) << 5 | 2);
    calendar.GetDuration(start, COleDateTime(2024, 4, 4, 8, 0, 0), DurationUnit::Days);

    const QByteArray text = TextOf(calendar);
    CCalendar again;
    if (!again.LoadFromText(text, &error) || !(again == calendar) || TextOf(again) != text)
        __builtin_trap();
    return 0;
}
