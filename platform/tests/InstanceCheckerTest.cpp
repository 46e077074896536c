/*
 * Covers how a second start of the program finds the first one and hands over its requests through
 * a local socket. The message tests check the encoding alone; the others use real sockets at a
 * path in a temporary folder. The first instance calls TrackFirstInstanceRunning to listen and
 * serves from the event loop, while a later start asks PreviousInstanceRunning and then blocks in
 * ActivatePreviousInstance. That is why these tests run the later start on its own thread and keep
 * this one processing events.
 */
#include "platform/gui/InstanceChecker.h"
#include "platform/gui/InstanceMessages.h"
#include "platform/tests/EventLoop.h"

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using InstanceMessages::Decode;

// A socket file whose listener is gone, as a crash leaves it.
void MakeStaleSocket(const QString& path)
{
    // Binding creates the socket file, and closing the descriptor does not remove it. Since nobody
    // listens on it, a later connect is refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Strictly less, so that at least one zero byte remains after the name in the zeroed
    // structure.
    ASSERT_LT(std::size_t(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

TEST(InstanceMessages, RequestsAndAnswersTravelWhole)
{
    QByteArray message;
    const QStringList requests{"[open(\"/a/ä b.vok\")]", "[print(\"/c.vok\")]"};
    ASSERT_TRUE(InstanceMessages::EncodeRequest(requests, message));
    QStringList read;
    EXPECT_EQ(InstanceMessages::DecodeRequest(message, read), Decode::Complete);
    EXPECT_EQ(read, requests);
    // A message cut short is reported as incomplete, so a reader knows to wait for more bytes
    // instead of dropping the sender.
    EXPECT_EQ(InstanceMessages::DecodeRequest(message.left(message.size() - 1), read), Decode::Incomplete);
    EXPECT_EQ(InstanceMessages::DecodeRequest(message.left(2), read), Decode::Incomplete);

    std::vector<int> answers;
    EXPECT_EQ(InstanceMessages::DecodeAnswers(InstanceMessages::EncodeAnswers({0, 1, 3}), answers), Decode::Complete);
    EXPECT_EQ(answers, (std::vector<int>{0, 1, 3}));
}

TEST(InstanceMessages, StrangersAndOversizedRequestsAreRefused)
{
    QStringList read;
    EXPECT_EQ(InstanceMessages::DecodeRequest("GET / HTTP/1.0\r\n", read), Decode::Invalid);
    // A single T can still grow into a request, whereas the text above already differs from one
    // and is refused at once.
    EXPECT_EQ(InstanceMessages::DecodeRequest("T", read), Decode::Incomplete);
    QByteArray message;
    // One character over the limit is enough for a refusal while encoding, before anything is
    // sent.
    EXPECT_FALSE(InstanceMessages::EncodeRequest({QString(InstanceMessages::kMaxRequestBytes + 1, u'x')}, message));
    ASSERT_TRUE(InstanceMessages::EncodeRequest({"a"}, message));
    EXPECT_EQ(InstanceMessages::DecodeRequest(message + "trailing", read), Decode::Invalid);
}

class InstanceCheckerTest : public ::testing::Test
{
protected:
    QString Path() const { return folder.filePath(QStringLiteral("CInstanceChecker_MMF_Test")); }
    QTemporaryDir folder;
};

TEST_F(InstanceCheckerTest, WithNoneRunningTheFirstStartListens)
{
    CInstanceChecker first(Path());
    EXPECT_FALSE(first.PreviousInstanceRunning());
    ASSERT_TRUE(first.TrackFirstInstanceRunning());
    CInstanceChecker second(Path());
    EXPECT_TRUE(second.PreviousInstanceRunning());
    // Only one listens, and a start that could not listen leaves the socket be.
    {
        // The inner scope destroys this checker before the fourth asks. If its destructor removed
        // the socket file, the fourth would find nobody.
        CInstanceChecker third(Path());
        EXPECT_FALSE(third.TrackFirstInstanceRunning());
    }
    CInstanceChecker fourth(Path());
    EXPECT_TRUE(fourth.PreviousInstanceRunning());
}

TEST_F(InstanceCheckerTest, ASocketLeftByACrashIsReplacedAfterItsConnectIsRefused)
{
    MakeStaleSocket(Path());
    // A failed assertion in the helper returns only from the helper, so this check is what stops
    // the test.
    ASSERT_TRUE(QFile::exists(Path()));
    CInstanceChecker start(Path());
    // The file exists but nobody answers, so the existence of the path alone must not count as a
    // running instance.
    EXPECT_FALSE(start.PreviousInstanceRunning());
    ASSERT_TRUE(start.TrackFirstInstanceRunning());
    CInstanceChecker later(Path());
    EXPECT_TRUE(later.PreviousInstanceRunning());
}

TEST_F(InstanceCheckerTest, AFileThatIsNoSocketIsNeverRemoved)
{
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    CInstanceChecker start(Path());
    EXPECT_FALSE(start.PreviousInstanceRunning());
    // The path is taken by an ordinary file, so listening has to fail rather than clear the way by
    // deleting it.
    EXPECT_FALSE(start.TrackFirstInstanceRunning());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

TEST_F(InstanceCheckerTest, ALaterStartHandsOverItsRequestsAndGetsAnAnswerForEach)
{
    CInstanceChecker first(Path());
    int activations = 0;
    QStringList acknowledged, executed;
    first.onActivate = [&] { ++activations; };
    // Called for each request to produce its answer. Only a request answered with Taken goes on to
    // execute.
    first.acknowledge = [&](const QString& request) {
        acknowledged.append(request);
        return request.startsWith(u'[') ? CInstanceChecker::Taken : CInstanceChecker::NotUnderstood;
    };
    first.execute = [&](const QString& request) { executed.append(request); };
    ASSERT_TRUE(first.TrackFirstInstanceRunning());

    // The later start blocks while it waits, so it runs beside this thread's event loop.
    std::atomic<bool> done = false;
    bool handedOver = false;
    std::vector<int> answers;
    QString error;
    const QStringList requests{"[open(\"/a.vok\")]", "nonsense"};
    std::thread later([&] {
        CInstanceChecker checker(Path());
        // Written on the other thread and read here only after join, so these plain variables need
        // no lock.
        handedOver = checker.PreviousInstanceRunning() && checker.ActivatePreviousInstance(requests, answers, error);
        done = true;
    });
    const bool finished = WaitFor([&] { return done.load(); });
    // Joined before any assertion, because leaving the test with a joinable thread would end the
    // whole process.
    later.join();
    ASSERT_TRUE(finished);
    ASSERT_TRUE(handedOver) << error.toStdString();
    EXPECT_EQ(answers, (std::vector<int>{CInstanceChecker::Taken, CInstanceChecker::NotUnderstood}));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(acknowledged, requests);
    // Execution is separate from the answer and may come after the later start has finished, so it
    // needs a wait of its own.
    ASSERT_TRUE(WaitFor([&] { return !executed.isEmpty(); }));
    EXPECT_EQ(executed, QStringList{"[open(\"/a.vok\")]"});
}

TEST_F(InstanceCheckerTest, AStrangersBytesChangeNothingAndTheNextStartIsServed)
{
    CInstanceChecker first(Path());
    int activations = 0;
    first.onActivate = [&] { ++activations; };
    ASSERT_TRUE(first.TrackFirstInstanceRunning());

    QLocalSocket stranger;
    stranger.connectToServer(Path());
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write("hello there\n");
    stranger.flush();
    // Both ends live on this thread, so events have to run for the listener to read the bytes and
    // drop the connection.
    EXPECT_TRUE(WaitFor([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(activations, 0);

    std::atomic<bool> done = false;
    bool handedOver = false;
    std::thread later([&] {
        CInstanceChecker checker(Path());
        std::vector<int> answers;
        QString error;
        // Even an empty request list counts as a handover and brings the first instance to the
        // front once.
        handedOver = checker.ActivatePreviousInstance({}, answers, error);
        done = true;
    });
    const bool finished = WaitFor([&] { return done.load(); });
    later.join();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(activations, 1);
}

} // namespace
