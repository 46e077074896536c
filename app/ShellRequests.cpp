/*
 * Turns the command line of a later start into request texts for the running instance, and that
 * instance's answers into a message for the user. ShellRequestsOf makes each file name absolute
 * and formats one request for it. RefusedRequestsText pairs such texts with the answers by index,
 * so both lists must keep the same order.
 */
#include "app/ShellRequests.h"

#include "model/project/LinkPath.h"
#include "platform/CommandLineInfo.h"
#include "platform/DdeCommand.h"
#include "platform/gui/InstanceChecker.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString ReasonOf(int answer)
{
    // Taken does not reach this switch, as RefusedRequestsText drops it first; NotUnderstood and
    // unknown values share the default.
    switch (answer) {
    case CInstanceChecker::Busy:
        return QStringLiteral("it is busy with a dialog box; close the dialog box and try again");
    case CInstanceChecker::NoMenu:
        return QStringLiteral("its window cannot take requests now");
    default:
        return QStringLiteral("it did not understand the request");
    }
}

} // namespace

QString AbsoluteDocumentPath(const QString& path)
{
    // The two slashes keep a drive letter from passing as a scheme: "C:/a.vok" does not match and
    // goes on to QFileInfo.
    static const QRegularExpression url(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (path.startsWith(GetLinkPathPrefix()) || url.match(path).hasMatch())
        return path;
    return QFileInfo(path).absoluteFilePath();
}

bool ShellRequestsOf(const CCommandLineInfo& info, QStringList& requests, QString& error)
{
    // Collected apart from requests, so a failure on a later file leaves the caller's list
    // untouched; no file names give an empty list and true.
    QStringList texts;
    for (const QString& file : info.m_fileNames) {
        CDdeCommand command;
        command.args = {AbsoluteDocumentPath(file)};
        switch (info.m_nShellCommand) {
        case CCommandLineInfo::FilePrint:
            command.verb = CDdeCommand::Print;
            break;
        case CCommandLineInfo::FilePrintTo:
            command.verb = CDdeCommand::PrintTo;
            command.args << info.m_strPrinterName << info.m_strDriverName << info.m_strPortName;
            break;
        default:
            command.verb = CDdeCommand::Open;
            break;
        }
        QString text;
        if (!FormatDdeCommand(command, text)) {
            error = QStringLiteral("The request for '%1' cannot be handed to the running Tessival: a name in it "
                                   "holds the characters that separate the request's parts.")
                        .arg(file);
            return false;
        }
        texts.append(text);
    }
    requests = texts;
    return true;
}

QString RefusedRequestsText(const QStringList& requests, const std::vector<int>& answers)
{
    QStringList refused;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        // A request without an answer counts as not understood: two requests with the one answer
        // Taken report the second.
        const int answer = std::size_t(i) < answers.size() ? answers[std::size_t(i)] : CInstanceChecker::NotUnderstood;
        if (answer != CInstanceChecker::Taken)
            refused.append(QStringLiteral("%1\n    (%2)").arg(requests[i], ReasonOf(answer)));
    }
    if (refused.isEmpty())
        return {};
    return QStringLiteral("Tessival is already running, but it did not carry out:\n\n%1").arg(refused.join(u'\n'));
}
