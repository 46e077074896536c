#include "platform/automation/MessageFilter.h"
#include "platform/automation/Dispatch.h"

#include <gtest/gtest.h>

namespace {

// Answers that it is busy for its first calls, then the call's number.
class CBusyForAWhile : public IDispatchObject
{
public:
    explicit CBusyForAWhile(int busyCalls) : m_busyCalls(busyCalls) {}
    SDispResult Invoke(DispId, InvokeKind, std::span<const CVariant>, CVariant& result) override
    {
        ++calls;
        if (calls <= m_busyCalls)
            return SDispResult::Fail(DispStatus::Busy);
        result = CVariant::FromI4(calls);
        return {};
    }
    int calls = 0;

private:
    int m_busyCalls;
};

// Puts the normal wait time back after each test.
class MessageFilterTest : public ::testing::Test
{
protected:
    ~MessageFilterTest() override { MessageFilter::SetWaitTime(MessageFilter::kNormalWaitMs); }
};

TEST_F(MessageFilterTest, ABusyServerIsAskedAgainWithinTheWaitTime)
{
    CBusyForAWhile server(2);
    CVariant result;
    EXPECT_TRUE(GetProperty(&server, 1, result).Ok());
    EXPECT_EQ(result, CVariant::FromI4(3));

    // With no time to wait the caller hears of it at once.
    MessageFilter::SetWaitTime(0);
    CBusyForAWhile again(1);
    const SDispResult answer = CallMethod(&again, 1, result);
    EXPECT_EQ(answer.status, DispStatus::Busy);
    EXPECT_EQ(again.calls, 1);
    EXPECT_EQ(result, CVariant());
    EXPECT_FALSE(answer.Text().isEmpty());
}

TEST_F(MessageFilterTest, ALongCallWaitsLongerForItsLengthOnly)
{
    EXPECT_EQ(MessageFilter::WaitTime(), 5'000);
    {
        const CLongCallWait longCall;
        EXPECT_EQ(MessageFilter::WaitTime(), 300'000);
        {
            const CLongCallWait nested;
            EXPECT_EQ(MessageFilter::WaitTime(), 300'000);
        }
        EXPECT_EQ(MessageFilter::WaitTime(), 300'000);
    }
    EXPECT_EQ(MessageFilter::WaitTime(), 5'000);
}

} // namespace
