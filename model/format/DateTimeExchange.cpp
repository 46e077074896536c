// Date and time edits of dialogs.
#include "model/format/DateTimeFormat.h"

#include "model/format/DateTimeTemplates.h"
#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {

// Saving an edit: the value read, or the message and a failed exchange with
// the value left as it was.
template <typename Read>
void StoreOrFail(CDataExchange& dx, int id, COleDateTime& value, int messageId, Read read)
{
    COleDateTime result;
    if (read(result)) {
        value = result;
        return;
    }
    dx.Fail(id, messageId);
}

} // namespace

bool CDateTimeFormat::ReadDateTimeFromWindow(const CTextWindow& window, COleDateTime& result,
                                             const COleDateTime& defaultTime) const
{
    return ParseDateTime(ReadWindowText(window, 64), result, defaultTime);
}

void CDateTimeFormat::DDX_DateTime(CDataExchange& dx, int id, COleDateTime& value,
                                   const COleDateTime& defaultTime) const
{
    CTextWindow* window = dx.Control(id);
    if (!window)
        return;
    if (!dx.m_bSaveAndValidate)
        window->SetWindowText(FormatDateTime(value, DateTimeCodes::DateEdit));
    else
        StoreOrFail(dx, id, value, StringId::InvalidDateOrTime, [&](COleDateTime& result) {
            return ReadDateTimeFromWindow(*window, result, defaultTime);
        });
}

bool CDateTimeFormat::ReadTimeFromWindow(const CTextWindow& window, COleDateTime& result,
                                         bool allowEmpty) const
{
    const QString text = ReadWindowText(window, 64);
    if (allowEmpty && text.trimmed().isEmpty()) {
        result = COleDateTime::Null();
        return true;
    }
    return ParseTimeText(text, result);
}

void CDateTimeFormat::DDX_Time(CDataExchange& dx, int id, COleDateTime& value, bool allowEmpty) const
{
    CTextWindow* window = dx.Control(id);
    if (!window)
        return;
    if (dx.m_bSaveAndValidate) {
        StoreOrFail(dx, id, value, StringId::InvalidTime,
                    [&](COleDateTime& result) { return ReadTimeFromWindow(*window, result, allowEmpty); });
        return;
    }
    // A missing time shows as an empty edit, which reads back as missing; the
    // end of the day as 24:00, which reads back as the end of the day.
    if (value.IsNull())
        window->SetWindowText(QString());
    else if (value.IsValid() && value.m_dt == 1.0)
        window->SetWindowText(QStringLiteral("24") + m_timeSeparator + QStringLiteral("00"));
    else
        window->SetWindowText(FormatDateTime(value, DateTimeCodes::TimeEdit));
}
