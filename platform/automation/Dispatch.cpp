/*
 * Carries automation calls to an object and converts the variant values that travel with them.
 * GetProperty, PutProperty and CallMethod pack their arguments and go through InvokeMember, which
 * asks a busy server again until the wait time has run out. For argument lists, CDispArgs checks
 * the count and reads single arguments in the kind asked for, by way of ChangeVariantType.
 * Failures come back as an SDispResult for the caller to judge. The wait time is one value shared
 * by the calls, and CLongCallWait replaces it for its own lifetime.
 */
#include "platform/automation/Dispatch.h"

#include "platform/automation/MessageFilter.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QThread>

#include <algorithm>

#include <cmath>
#include <limits>
#include <vector>

QString DispStatusText(DispStatus status)
{
    switch (status) {
    case DispStatus::Ok:
        return QStringLiteral("The operation completed successfully.");
    case DispStatus::UnknownMember:
        return QStringLiteral("Member not found.");
    case DispStatus::WrongKind:
        return QStringLiteral("The member cannot be called this way.");
    case DispStatus::BadParamCount:
        return QStringLiteral("Invalid number of parameters.");
    case DispStatus::TypeMismatch:
        return QStringLiteral("Type mismatch.");
    case DispStatus::Overflow:
        return QStringLiteral("Out of present range.");
    case DispStatus::BadIndex:
        return QStringLiteral("Invalid index.");
    case DispStatus::NoObject:
        return QStringLiteral("The object is not available.");
    case DispStatus::Exception:
        return QStringLiteral("The automation server reported an error.");
    case DispStatus::Busy:
        return QStringLiteral("The automation server is busy and did not take the call in time.");
    }
    return {};
}

QString SDispResult::Text() const
{
    return description.isEmpty() ? DispStatusText(status) : description;
}

namespace {

// How often a busy server is asked again.
constexpr qint64 kBusyRetryMs = 10;

// Takes the arguments by value: the vector lives until the call returns, so the span handed to
// InvokeMember stays valid through the retries.
SDispResult InvokeWith(IDispatchObject* object, DispId member, InvokeKind kind, std::vector<CVariant> args,
                       CVariant& result)
{
    return InvokeMember(object, member, kind, args, result);
}

// Rounds half to even into the range of an integer kind.
bool RoundToInteger(double value, qint64 minimum, qint64 maximum, qint64& result)
{
    // Infinity and NaN have no integer value. NaN would also pass the range test below, since both
    // of its comparisons are false, and reach the cast.
    if (!std::isfinite(value))
        return false;
    // Rounding comes before the range test: for I2, 32767.4 becomes 32767 and fits, while 32767.5
    // becomes 32768 and is refused. In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(minimum) || rounded > static_cast<double>(maximum))
        return false;
    result = static_cast<qint64>(rounded);
    return true;
}

// The value as a number, for conversions between numeric kinds.
SDispResult NumericValue(const CVariant& value, double& number)
{
    switch (value.Type()) {
    case VariantType::Empty:
        // An Empty value counts as 0, unlike a blank text, which fails below as a TypeMismatch.
        number = 0.0;
        return {};
    case VariantType::I2:
        number = value.I2();
        return {};
    case VariantType::I4:
        number = value.I4();
        return {};
    case VariantType::Double:
        number = value.Double();
        return {};
    case VariantType::Currency:
        number = value.Currency().ToDouble();
        return {};
    case VariantType::Date:
        // The date's day count, with the time of day as the fraction, so dates convert to numbers
        // and back.
        number = value.Date().m_dt;
        return {};
    case VariantType::Bool:
        // True is -1 in automation, so a Bool turned into I4 gives -1, not 1.
        number = value.Bool() ? -1.0 : 0.0;
        return {};
    case VariantType::Text: {
        const QString text = value.Text().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            number = -1.0;
            return {};
        }
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            number = 0.0;
            return {};
        }
        bool ok = false;
        // The C locale keeps the point as decimal separator whatever the user's regional settings
        // are.
        number = QLocale::c().toDouble(text, &ok);
        return ok ? SDispResult() : SDispResult::Fail(DispStatus::TypeMismatch);
    }
    default:
        return SDispResult::Fail(DispStatus::TypeMismatch);
    }
}

QString TextOf(const CVariant& value)
{
    switch (value.Type()) {
    case VariantType::I2:
        return QString::number(value.I2());
    case VariantType::I4:
        return QString::number(value.I4());
    case VariantType::Double:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
        return QLocale::c().toString(value.Double(), 'g', 15);
    case VariantType::Currency:
        // Four decimals match the scale of the currency kind: 12.5 becomes "12.5000".
        return QLocale::c().toString(value.Currency().ToDouble(), 'f', 4);
    case VariantType::Bool:
        return value.Bool() ? QStringLiteral("True") : QStringLiteral("False");
    case VariantType::Date: {
        COleDateTime::Parts parts;
        if (!value.Date().GetParts(parts))
            return {};
        // Zero-padded ISO form, which ChangeVariantType can read back: 9:07 on 5 January 2027
        // becomes "2027-01-05T09:07:00".
        return QStringLiteral("%1-%2-%3T%4:%5:%6")
            .arg(parts.year, 4, 10, QLatin1Char('0'))
            .arg(parts.month, 2, 10, QLatin1Char('0'))
            .arg(parts.day, 2, 10, QLatin1Char('0'))
            .arg(parts.hour, 2, 10, QLatin1Char('0'))
            .arg(parts.minute, 2, 10, QLatin1Char('0'))
            .arg(parts.second, 2, 10, QLatin1Char('0'));
    }
    default:
        return value.Text();
    }
}

} // namespace

SDispResult InvokeMember(IDispatchObject* object, DispId member, InvokeKind kind,
                         std::span<const CVariant> args, CVariant& result)
{
    // Cleared first, so a caller that reuses its variable finds no value of an earlier call after
    // a failure.
    result = CVariant();
    if (!object)
        return SDispResult::Fail(DispStatus::NoObject);
    // A busy server is asked again until the message filter's wait time
    // has passed.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const SDispResult answer = object->Invoke(member, kind, args, result);
        // The time spent inside Invoke counts too, and the limit is read again in each round. With
        // a wait time of 0 nothing is left after the first answer, so the server is asked once.
        const qint64 left = MessageFilter::WaitTime() - waited.elapsed();
        // Busy is the one status that leads to a retry; success and other failures return at once.
        if (answer.status != DispStatus::Busy || left <= 0)
            return answer;
        // Drops whatever the refused call may have put into the result before the next attempt.
        result = CVariant();
        // Blocks the calling thread. The last pause is cut to the time left: with 25 ms and
        // instant answers the pauses are about 10, 10 and 5 ms, followed by one final attempt.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, kBusyRetryMs)));
    }
}

SDispResult GetProperty(IDispatchObject* object, DispId member, CVariant& result,
                        std::initializer_list<CVariant> args)
{
    return InvokeWith(object, member, InvokeKind::PropertyGet, std::vector<CVariant>(args), result);
}

SDispResult PutProperty(IDispatchObject* object, DispId member, const CVariant& value,
                        std::initializer_list<CVariant> args)
{
    std::vector<CVariant> all(args);
    // The new value goes last, after any index arguments: a put of v with args {3} sends {3, v}.
    // Members that take a put must expect this order.
    all.push_back(value);
    CVariant ignored;
    return InvokeWith(object, member, InvokeKind::PropertyPut, std::move(all), ignored);
}

SDispResult CallMethod(IDispatchObject* object, DispId member, CVariant& result,
                       std::initializer_list<CVariant> args)
{
    return InvokeWith(object, member, InvokeKind::Method, std::vector<CVariant>(args), result);
}

SDispResult ChangeVariantType(const CVariant& value, VariantType type, CVariant& result)
{
    // A value already of the wanted kind is copied unchanged, so this succeeds even for Null or
    // Missing.
    if (value.Type() == type) {
        result = value;
        return {};
    }
    // Must stand before the Text case, which reports success for whatever reaches it; here Null,
    // Missing and objects are refused for other kinds.
    if (value.Type() == VariantType::Null || value.Type() == VariantType::Missing ||
        value.Type() == VariantType::Dispatch)
        return SDispResult::Fail(DispStatus::TypeMismatch);
    if (type == VariantType::Text) {
        result = CVariant::FromText(TextOf(value));
        return {};
    }
    // Texts do not go on to the numeric path for dates, so "45000" is a TypeMismatch although the
    // number 45000 would convert.
    if (type == VariantType::Date && value.Type() == VariantType::Text) {
        // Plan dates travel as ISO texts ("2026-03-02T08:00:00").
        const QDateTime parsed = QDateTime::fromString(value.Text().trimmed(), Qt::ISODate);
        if (!parsed.isValid())
            return SDispResult::Fail(DispStatus::TypeMismatch);
        const QDate d = parsed.date();
        const QTime t = parsed.time();
        // Takes the clock reading as written, to the second: fractions of a second are dropped and
        // a zone suffix does not shift the hour.
        const COleDateTime date(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
        if (!date.IsValid())
            return SDispResult::Fail(DispStatus::Overflow);
        result = CVariant::FromDate(date);
        return {};
    }
    double number = 0.0;
    // The remaining conversions pass through a double, so a text such as "7.5" can become an
    // integer, a Bool or a currency amount.
    if (const SDispResult r = NumericValue(value, number); !r.Ok())
        return r;
    qint64 integer = 0;
    switch (type) {
    case VariantType::I2:
        if (!RoundToInteger(number, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(),
                            integer))
            return SDispResult::Fail(DispStatus::Overflow);
        result = CVariant::FromI2(static_cast<qint16>(integer));
        return {};
    case VariantType::I4:
        if (!RoundToInteger(number, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                            integer))
            return SDispResult::Fail(DispStatus::Overflow);
        result = CVariant::FromI4(static_cast<qint32>(integer));
        return {};
    case VariantType::Double:
        result = CVariant::FromDouble(number);
        return {};
    case VariantType::Bool:
        // Anything but 0 is true, so both 1 and the automation value -1 qualify.
        result = CVariant::FromBool(number != 0.0);
        return {};
    case VariantType::Currency: {
        const COleCurrency money =
            value.Type() == VariantType::Currency ? value.Currency() : COleCurrency::FromDouble(number);
        if (!money.IsValid())
            return SDispResult::Fail(DispStatus::Overflow);
        result = CVariant::FromCurrency(money);
        return {};
    }
    case VariantType::Date: {
        const COleDateTime date(number);
        // The lower bound is included and the upper one is not: 2958465.75 passes, 2958466 does
        // not. Written as a negated test so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(number >= -657434.0 && number < 2958466.0))
            return SDispResult::Fail(DispStatus::Overflow);
        result = CVariant::FromDate(date);
        return {};
    }
    default:
        return SDispResult::Fail(DispStatus::TypeMismatch);
    }
}

const CVariant& CDispArgs::At(size_t index) const
{
    // Static, so the reference returned for an index past the end stays valid after the call.
    static const CVariant missing = CVariant::Missing();
    return index < m_args.size() ? m_args[index] : missing;
}

SDispResult CDispArgs::Require(size_t minimum, size_t maximum) const
{
    // Both bounds are inclusive; equal bounds demand an exact count.
    if (m_args.size() < minimum || m_args.size() > maximum)
        return SDispResult::Fail(DispStatus::BadParamCount);
    return {};
}

SDispResult CDispArgs::Get(size_t index, VariantType type, CVariant& value) const
{
    // An index past the end yields Missing, which fails as a TypeMismatch for the ordinary kinds.
    // The typed getters below skip absent arguments instead.
    return ChangeVariantType(At(index), type, value);
}

template <typename T, typename Convert>
SDispResult CDispArgs::ReadAs(size_t index, VariantType type, T& value, Convert convert) const
{
    // An absent argument is a success that leaves value alone, so callers set their default
    // beforehand and use Require for arguments that must be there.
    if (!IsPresent(index))
        return {};
    CVariant v;
    const SDispResult r = Get(index, type, v);
    // A failed conversion leaves value untouched too, so the caller's default survives it.
    if (r.Ok())
        value = convert(v);
    return r;
}

SDispResult CDispArgs::GetInt(size_t index, qint32& value) const
{
    // Converts rather than demanding an I4: a Double 2.5 arrives as 2 and the text "7" as 7, while
    // 3000000000 is an Overflow.
    return ReadAs(index, VariantType::I4, value, [](const CVariant& v) { return v.I4(); });
}

SDispResult CDispArgs::GetDouble(size_t index, double& value) const
{
    return ReadAs(index, VariantType::Double, value, [](const CVariant& v) { return v.Double(); });
}

SDispResult CDispArgs::GetBool(size_t index, bool& value) const
{
    return ReadAs(index, VariantType::Bool, value, [](const CVariant& v) { return v.Bool(); });
}

SDispResult CDispArgs::GetText(size_t index, QString& value) const
{
    return ReadAs(index, VariantType::Text, value, [](const CVariant& v) { return v.Text(); });
}

SDispResult CDispArgs::GetDate(size_t index, COleDateTime& value) const
{
    return ReadAs(index, VariantType::Date, value, [](const CVariant& v) { return v.Date(); });
}

SDispResult CDispArgs::GetCurrency(size_t index, COleCurrency& value) const
{
    return ReadAs(index, VariantType::Currency, value, [](const CVariant& v) { return v.Currency(); });
}

namespace {

int g_messageFilterWaitMs = MessageFilter::kNormalWaitMs;

} // namespace

int MessageFilter::WaitTime()
{
    return g_messageFilterWaitMs;
}

void MessageFilter::SetWaitTime(int milliseconds)
{
    // Negative times become 0, which turns retrying off.
    g_messageFilterWaitMs = std::max(0, milliseconds);
}

// The old time is saved in the initializer, before the body replaces it, so nested waits give back
// the value they found.
CLongCallWait::CLongCallWait() : m_previous(MessageFilter::WaitTime())
{
    MessageFilter::SetWaitTime(MessageFilter::kLongCallWaitMs);
}

CLongCallWait::~CLongCallWait()
{
    // Also overwrites a wait time set meanwhile by other code; nested objects must end in reverse
    // order.
    MessageFilter::SetWaitTime(m_previous);
}
