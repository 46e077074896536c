/*
 * Moves ranged numbers between controls and variables and refuses bad input with a message box,
 * after which dx.Fail is given the control's id. DDX_IntInRange leaves its variable unchanged when
 * it refuses.
 */
#include "dialogs/base/RangeChecks.h"

#include "platform/DataExchange.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

namespace {

void RefuseWithRangeText(CDataExchange& dx, int id, int stringId, const QString& arg1,
                         const QString& arg2 = {})
{
    UiServices().MessageBox(FormatResourceString(stringId, arg1, arg2), MB::OK | MB::ICONWARNING, {},
                            stringId);
    dx.Fail(id);
}

} // namespace

void DDX_IntInRange(CDataExchange& dx, int id, int& value, int min, int max)
{
    CTextWindow* window = dx.Control(id);
    if (!window)
        return;
    if (!dx.m_bSaveAndValidate) {
        window->SetWindowText(QString::number(value));
        return;
    }
    bool ok = false;
    // Parsing in 64 bits lets a number beyond int, such as 3000000000, reach the range test and
    // get the range message instead of the one for text that is no integer.
    const long long typed = window->GetWindowText().trimmed().toLongLong(&ok);
    if (!ok) {
        RefuseWithRangeText(dx, id, StringId::ParseInt, {});
        return;
    }
    if (typed < min || typed > max) {
        RefuseWithRangeText(dx, id, StringId::ParseIntRange, QString::number(min), QString::number(max));
        return;
    }
    value = static_cast<int>(typed);
}

void DDV_MaxChars(CDataExchange& dx, int id, const QString& value, int maxChars)
{
    if (dx.m_bSaveAndValidate && value.size() > maxChars)
        RefuseWithRangeText(dx, id, StringId::ParseStringSize, QString::number(maxChars));
}
