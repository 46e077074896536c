/*
 * Lets a later start of the program pass its requests to the first one over a local socket. The
 * later start works with blocking calls: PreviousInstanceRunning leaves a connected m_client, and
 * ActivatePreviousInstance uses it up for one exchange of request and answers. The first instance
 * claims the path in Listen; after that Qt signals drive it, so it needs a running event loop.
 * Each connection collects its bytes in OnReadyRead until a whole request is there, is answered,
 * and has its accepted texts queued for execution.
 */
#include "platform/gui/InstanceChecker.h"

#include "platform/gui/InstanceMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <sys/stat.h>
#include <utility>

namespace {

// Bounds both the later start's connect and the probe in Listen.
constexpr int kConnectTimeoutMs = 2000;
// The first instance answers before it does anything else, so a long wait
// means it hangs.
constexpr int kAnswerTimeoutMs = 10000;
// A partial request is kept as a property of its own socket, so connections cannot mix their bytes
// and the buffer goes away with the socket.
constexpr char kBufferProperty[] = "instanceRequest";

// lstat does not follow links: a symbolic link at the path counts as no socket, even when it
// points to one, and so is left in place.
bool IsSocketFile(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

QString CInstanceChecker::DefaultSocketPath(const QString& appName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("CInstanceChecker_MMF_") + appName);
}

CInstanceChecker::CInstanceChecker(QString socketPath) : m_socketPath(std::move(socketPath)) {}

CInstanceChecker::~CInstanceChecker() = default;

bool CInstanceChecker::PreviousInstanceRunning()
{
    m_client = std::make_unique<QLocalSocket>();
    m_client->connectToServer(m_socketPath);
    if (m_client->waitForConnected(kConnectTimeoutMs))
        return true;
    // m_client stays set only while it holds a connection that succeeded; ActivatePreviousInstance
    // relies on that when it tests the pointer.
    m_client.reset();
    return false;
}

bool CInstanceChecker::ActivatePreviousInstance(const QStringList& requests, std::vector<int>& answers,
                                                QString& error)
{
    if (!m_client && !PreviousInstanceRunning()) {
        error = QStringLiteral("The running program could not be reached.");
        return false;
    }
    QByteArray message;
    // On this failure the connection stays open, so a call with fewer or shorter texts can still
    // use it.
    if (!InstanceMessages::EncodeRequest(requests, message)) {
        error = QStringLiteral("The request is too long to hand to the running program.");
        return false;
    }
    m_client->write(message);
    QByteArray reply;
    for (;;) {
        // waitForBytesWritten also returns false when nothing is left to write, hence the second
        // test: only unsent bytes make it a failure.
        if (!m_client->waitForBytesWritten(kAnswerTimeoutMs) && m_client->bytesToWrite() > 0)
            break;
        std::vector<int> codes;
        // In the first pass reply is empty, which decodes as Incomplete and leads on to the wait
        // below. The timeout applies to each wait, not to the whole exchange.
        const auto decoded = InstanceMessages::DecodeAnswers(reply, codes);
        // An answer with the wrong number of codes is not accepted, since callers match codes to
        // requests by position. answers is written here alone, so a failure leaves it as it was.
        if (decoded == InstanceMessages::Decode::Complete && codes.size() == std::size_t(requests.size())) {
            answers = codes;
            m_client->disconnectFromServer();
            m_client.reset();
            return true;
        }
        if (decoded == InstanceMessages::Decode::Invalid || !m_client->waitForReadyRead(kAnswerTimeoutMs))
            break;
        reply += m_client->readAll();
    }
    m_client.reset();
    error = QStringLiteral("The running program did not answer.");
    return false;
}

bool CInstanceChecker::TrackFirstInstanceRunning()
{
    if (m_server)
        return true;
    if (Listen())
        return true;
    // Listen leaves m_server set when it fails; without the reset IsTracking would report true and
    // the next call would return early.
    m_server.reset();
    return false;
}

bool CInstanceChecker::Listen()
{
    QDir().mkpath(QFileInfo(m_socketPath).absolutePath());
    // No socket options: with them Qt binds elsewhere and renames the socket
    // into place, which would replace whatever lies at the path. The
    // runtime folder is the user's own; the socket is made so too below.
    m_server = std::make_unique<QLocalServer>();
    if (!m_server->listen(m_socketPath)) {
        // Other errors, such as a folder that cannot be written, say nothing about another
        // instance, so probing would not help.
        if (m_server->serverError() != QAbstractSocket::AddressInUseError)
            return false;
        // Another instance listening, or a socket left by a crash?
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(kConnectTimeoutMs)) {
            probe.disconnectFromServer();
            return false;
        }
        // A refused connect means that nobody listens behind the file. Any other error, a timeout
        // for instance, leaves the file alone.
        if (probe.error() != QLocalSocket::ConnectionRefusedError || !IsSocketFile(m_socketPath))
            return false;
        QLocalServer::removeServer(m_socketPath);
        // The second attempt is final: if it fails too, there is no further probe.
        if (!m_server->listen(m_socketPath))
            return false;
    }
    QFile::setPermissions(m_socketPath, QFile::ReadOwner | QFile::WriteOwner);
    // Connected only once listening has succeeded. m_context is the last member and so is
    // destroyed first, which cuts this handler before m_server goes.
    QObject::connect(m_server.get(), &QLocalServer::newConnection, &m_context, [this] { OnNewConnection(); });
    return true;
}

void CInstanceChecker::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::readyRead, &m_context, [this, socket] { OnReadyRead(socket); });
        // The server owns its sockets and would otherwise keep them until its own end; this frees
        // each one when its sender leaves.
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void CInstanceChecker::OnReadyRead(QLocalSocket* socket)
{
    // One message may arrive in several pieces, so the earlier bytes are put in front and the
    // whole is decoded again from its start.
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    QStringList requests;
    const auto decoded = InstanceMessages::DecodeRequest(buffer, requests);
    // The limit is 12 + 256 × (4 + 65536) = 16,778,252 bytes. A buffer above it that is still
    // incomplete cannot become a valid request and is dropped below.
    if (decoded == InstanceMessages::Decode::Incomplete && buffer.size() <= InstanceMessages::kMaxMessageBytes) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    // Emptied before the answer, so that later bytes on this connection are not appended to a
    // message already dealt with.
    socket->setProperty(kBufferProperty, QByteArray());
    if (decoded != InstanceMessages::Decode::Complete) {
        // Not one of ours: nothing is changed, the sender is let go.
        std::fprintf(stderr, "%s: ignored a message on %s that is not a request of this program.\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(m_socketPath));
        socket->abort();
        return;
    }
    if (onActivate)
        onActivate();
    // answers[i] belongs to requests[i], for the sender as well as for the loop below. Without an
    // acknowledge handler every request is NotUnderstood and none is executed.
    std::vector<int> answers;
    for (const QString& request : requests)
        answers.push_back(acknowledge ? acknowledge(request) : int(NotUnderstood));
    socket->write(InstanceMessages::EncodeAnswers(answers));
    // Hands the bytes to the system now instead of at a later turn of the event loop.
    socket->flush();
    // Carried out after the answers went out: a request may show a dialog.
    for (qsizetype i = 0; i < requests.size(); ++i)
        if (answers[std::size_t(i)] == Taken && execute)
            QTimer::singleShot(0, &m_context, [this, request = requests[i]] { execute(request); });
}
