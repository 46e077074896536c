#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

// Only one instance of the program runs for a user. The first one listens
// on a local socket in the user's runtime folder; a later start finds it
// there, hands over its requests (the shell's texts, "[open(\"/a/b.vok\")]"
// and the like), which also brings the first instance's window to the
// front, and ends.
//
// The first instance acknowledges each request before it carries it out
// with an `Answer`: taken, busy (a dialog is open), no menu to take it, or
// not a request it knows. A socket file left behind by a crashed instance
// is replaced only once a connect to it has been refused; anything at that
// path that is not a socket is never removed.
class CInstanceChecker
{
public:
    // Acknowledgement codes.
    enum Answer { Taken = 0, Busy = 1, NoMenu = 2, NotUnderstood = 3 };

    // The socket path of a program: "<runtime folder>/CInstanceChecker_MMF_<name>".
    static QString DefaultSocketPath(const QString& appName);

    explicit CInstanceChecker(QString socketPath);
    ~CInstanceChecker();
    CInstanceChecker(const CInstanceChecker&) = delete;
    CInstanceChecker& operator=(const CInstanceChecker&) = delete;

    const QString& SocketPath() const { return m_socketPath; }

    // --- a later start

    // True when an instance answers on the socket (the connection is kept
    // for ActivatePreviousInstance).
    bool PreviousInstanceRunning();
    // Hands the requests over (none: only bring the window to the front)
    // and waits for their acknowledgements, one per request. False, with
    // error set, when the running instance could not be reached or did not
    // answer.
    bool ActivatePreviousInstance(const QStringList& requests, std::vector<int>& answers, QString& error);

    // --- the first instance

    // Called once per later start, before its requests: bring the window up.
    std::function<void()> onActivate;
    // Decides the acknowledgement of one request (Answer values).
    std::function<int(const QString& request)> acknowledge;
    // Carries out one acknowledged request, after the answer has gone out.
    std::function<void(const QString& request)> execute;

    // Starts listening; false when another instance already listens or the
    // socket cannot be made (later starts then run as if none were running).
    bool TrackFirstInstanceRunning();
    bool IsTracking() const { return m_server != nullptr; }

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    bool Listen();

    QString m_socketPath;
    std::unique_ptr<QLocalSocket> m_client; // a later start's connection
    std::unique_ptr<QLocalServer> m_server; // the first instance's listener
    QObject m_context;                      // ends the server's connections with the checker
};
