/*
 * Checks value conversion, dispatch calls, class registration and argument reading, with failures
 * coming back as a status rather than an exception. CCounter plays the server: PutProperty,
 * CallMethod and GetProperty reach its Invoke, which reads the arguments through CDispArgs and
 * writes either its value or a result. The registry test uses the same class through a factory, so
 * creation by name and lookup of a running object are tried on a real object. State is local to
 * each test, but within a test the calls build on each other and their order matters.
 */
#include "platform/automation/Dispatch.h"
#include "platform/automation/ObjectRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ConversionCase
{
    const char* name;
    CVariant from;
    VariantType to;
    DispStatus status;
    // Compared only when the conversion succeeds, so rows that expect a failure leave it empty.
    CVariant expected;
};

TEST(Automation, ChangeVariantTypeConvertsAsServersDo)
{
    // Some rows pin down exact arithmetic. 2.5 becomes 2 because a half goes to the even
    // neighbour, and 40000 exceeds the I2 limit of 32767. True becomes -1, the automation form of
    // true with all bits set. Currency counts ten-thousandths, so 12.345678 is 123456.78 units and
    // rounds to 123457. An empty value converts to 0, while Null is refused as text.
    const ConversionCase cases[] = {
        {"textToI4", CVariant::FromText(QStringLiteral(" 42 ")), VariantType::I4, DispStatus::Ok,
         CVariant::FromI4(42)},
        {"doubleRoundsHalfToEven", CVariant::FromDouble(2.5), VariantType::I4, DispStatus::Ok,
         CVariant::FromI4(2)},
        {"i4OverflowsI2", CVariant::FromI4(40000), VariantType::I2, DispStatus::Overflow, {}},
        {"boolToI2", CVariant::FromBool(true), VariantType::I2, DispStatus::Ok, CVariant::FromI2(-1)},
        {"textTrueToBool", CVariant::FromText(QStringLiteral("true")), VariantType::Bool, DispStatus::Ok,
         CVariant::FromBool(true)},
        {"wordToNumber",
         CVariant::FromText(QStringLiteral("abc")),
         VariantType::Double,
         DispStatus::TypeMismatch,
         {}},
        {"emptyToI4", CVariant(), VariantType::I4, DispStatus::Ok, CVariant::FromI4(0)},
        {"nullToText", CVariant::Null(), VariantType::Text, DispStatus::TypeMismatch, {}},
        {"i4ToText", CVariant::FromI4(-7), VariantType::Text, DispStatus::Ok,
         CVariant::FromText(QStringLiteral("-7"))},
        {"dateToText", CVariant::FromDate(COleDateTime(2026, 3, 2, 8, 0, 0)), VariantType::Text,
         DispStatus::Ok, CVariant::FromText(QStringLiteral("2026-03-02T08:00:00"))},
        {"isoTextToDate", CVariant::FromText(QStringLiteral("2026-03-02T08:00:00")), VariantType::Date,
         DispStatus::Ok, CVariant::FromDate(COleDateTime(2026, 3, 2, 8, 0, 0))},
        {"doubleToCurrency", CVariant::FromDouble(12.345678), VariantType::Currency, DispStatus::Ok,
         CVariant::FromCurrency(COleCurrency(123457))},
        {"hugeToDate", CVariant::FromDouble(1e12), VariantType::Date, DispStatus::Overflow, {}},
        {"dispatchToText", CVariant::FromDispatch(nullptr), VariantType::Text, DispStatus::TypeMismatch, {}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVariant result;
        const SDispResult r = ChangeVariantType(c.from, c.to, result);
        EXPECT_EQ(r.status, c.status);
        if (r.Ok()) {
            EXPECT_EQ(result, c.expected);
        }
    }
}

TEST(Automation, InvalidDateTravelsAsNull)
{
    // Both an explicitly invalid date and a default-constructed one must become Null, so that a
    // receiver does not take them for a real day.
    EXPECT_EQ(CVariant::FromDate(COleDateTime::Invalid()).Type(), VariantType::Null);
    EXPECT_EQ(CVariant::FromDate(COleDateTime()).Type(), VariantType::Null);
}

// A small object with one read-write property and one method, as a server
// object is written.
class CCounter : public IDispatchObject
{
public:
    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        if (member == 1 && kind == InvokeKind::PropertyGet) {
            result = CVariant::FromI4(m_value);
            return {};
        }
        if (member == 1 && kind == InvokeKind::PropertyPut) {
            // The count is checked before the value is read. GetInt then converts and stores
            // straight into the member, which is how the text "5" can set a number.
            if (const SDispResult r = in.Require(1, 1); !r.Ok())
                return r;
            return in.GetInt(0, m_value);
        }
        if (member == 2 && kind == InvokeKind::Method) {
            if (const SDispResult r = in.Require(0, 1); !r.Ok())
                return r;
            // An omitted argument leaves this value alone, so the default step has to be set
            // before GetInt is called.
            qint32 step = 1;
            if (const SDispResult r = in.GetInt(0, step); !r.Ok())
                return r;
            // Reached only after a successful read, so a call with an unusable argument leaves the
            // counter unchanged.
            m_value += step;
            return {};
        }
        // Has to follow the handled combinations: a known member that gets this far was called in
        // the wrong way, while other numbers do not exist at all.
        if (member == 1 || member == 2)
            return SDispResult::Fail(DispStatus::WrongKind);
        return SDispResult::Fail(DispStatus::UnknownMember);
    }

private:
    qint32 m_value = 0;
};

TEST(Automation, DispatchCallsAnswerValuesOrStatus)
{
    CCounter counter;
    CVariant result;
    // The counter goes from 5 to 6 with the missing argument, then to 9 with the step of 3. The
    // later failing calls come after the value has been checked.
    EXPECT_TRUE(PutProperty(&counter, 1, CVariant::FromText(QStringLiteral("5"))).Ok());
    EXPECT_TRUE(CallMethod(&counter, 2, result, {CVariant::Missing()}).Ok());
    EXPECT_TRUE(CallMethod(&counter, 2, result, {CVariant::FromI2(3)}).Ok());
    ASSERT_TRUE(GetProperty(&counter, 1, result).Ok());
    EXPECT_EQ(result, CVariant::FromI4(9));

    EXPECT_EQ(GetProperty(&counter, 99, result).status, DispStatus::UnknownMember);
    EXPECT_EQ(CallMethod(&counter, 1, result).status, DispStatus::WrongKind);
    EXPECT_EQ(CallMethod(&counter, 2, result, {CVariant::FromText(QStringLiteral("x"))}).status,
              DispStatus::TypeMismatch);
    EXPECT_EQ(CallMethod(&counter, 2, result, {CVariant(), CVariant()}).status, DispStatus::BadParamCount);
    EXPECT_EQ(GetProperty(nullptr, 1, result).status, DispStatus::NoObject);
    EXPECT_EQ(GetProperty(nullptr, 1, result).Text(), QStringLiteral("The object is not available."));
    EXPECT_EQ(SDispResult::Error(QStringLiteral("The file is held.")).Text(),
              QStringLiteral("The file is held."));
}

} // namespace

namespace {

TEST(Automation, RegistryCreatesInstalledClassesAndFindsRunningObjects)
{
    CAutomationRegistry registry;
    DispatchPtr object;
    // The class name appears in the message, so a user can tell what has to be installed.
    EXPECT_EQ(registry.CreateObject(QStringLiteral("Counter.Application"), object).Text(),
              QStringLiteral("The automation class \"Counter.Application\" is not installed."));
    registry.RegisterClass(QStringLiteral("Counter.Application"),
                           [] { return std::make_shared<CCounter>(); });
    // Lookup ignores case: the name was registered in mixed case and is found in lower case here
    // and partly in upper case below.
    EXPECT_TRUE(registry.IsInstalled(QStringLiteral("counter.application")));
    ASSERT_TRUE(registry.CreateObject(QStringLiteral("COUNTER.Application"), object).Ok());
    ASSERT_TRUE(object);

    DispatchPtr running;
    // Creating an object does not make it the active one; it has to be registered as such first.
    EXPECT_EQ(registry.GetActiveObject(QStringLiteral("Counter.Application"), running).status,
              DispStatus::NoObject);
    registry.RegisterActiveObject(QStringLiteral("Counter.Application"), object);
    ASSERT_TRUE(registry.GetActiveObject(QStringLiteral("Counter.Application"), running).Ok());
    EXPECT_EQ(running, object);
    // Both owning pointers must go before the lookup. It then fails, which shows that the registry
    // does not keep the object alive by itself.
    running.reset();
    object.reset();
    EXPECT_EQ(registry.GetActiveObject(QStringLiteral("Counter.Application"), running).status,
              DispStatus::NoObject)
        << "an object nobody holds no longer runs";
    registry.UnregisterClass(QStringLiteral("Counter.Application"));
    EXPECT_TRUE(registry.InstalledClasses().isEmpty());
}

} // namespace

TEST(Automation, ArgumentListsReadInOrderAndStopAtTheFirstFailure)
{
    const std::vector<CVariant> args{CVariant::FromText(QStringLiteral("Plan.xml")), CVariant::FromI4(3),
                                     CVariant::FromText(QStringLiteral("not a number")),
                                     CVariant::FromBool(true)};
    const CDispArgs in(args);
    QString path;
    qint32 count = 0;
    double ratio = 7;
    bool flag = false;
    QString absent = QStringLiteral("default");
    // Reading by index may skip arguments, here number 2, which would not convert to a number.
    // Index 9 lies past the four given and counts as omitted, not as an error.
    EXPECT_TRUE(in.Read(Arg(0, path), Arg(1, count), Arg(3, flag), Arg(9, absent)).Ok());
    EXPECT_EQ(path, QStringLiteral("Plan.xml"));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(flag);
    EXPECT_EQ(absent, QStringLiteral("default")); // past the end: not given

    // The first read set this to true. Without clearing it, the last check could not tell whether
    // the second read had gone on past its failure.
    flag = false;
    const SDispResult r = in.Read(Arg(2, ratio), Arg(3, flag));
    EXPECT_EQ(r.status, DispStatus::TypeMismatch);
    EXPECT_EQ(ratio, 7); // the failed argument is left as it was
    EXPECT_FALSE(flag);  // and nothing after it is read
}
