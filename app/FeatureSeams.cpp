#include "app/FeatureSeams.h"

#include "model/project/MSProjectLink.h"
#include "platform/UiServices.h"

namespace {

void NotAvailable(const QString& what)
{
    AfxMessageBox(QStringLiteral("%1 is not available in this version of Tessival yet.").arg(what),
                  MB::OK | MB::ICONINFORMATION);
}

} // namespace

QString PrintingNotAvailableText()
{
    return QStringLiteral("Printing charts is not available in this version of Tessival yet.");
}

void ShowHelpTopic(int topic)
{
    NotAvailable(topic > 0 ? QStringLiteral("Help (topic 0x%1)").arg(QString::number(topic, 16).toUpper())
                           : QStringLiteral("Help"));
}

bool IsTipOfTheDayShownAtStartup()
{
    return false; // there are no tips to show yet
}

void ShowTipOfTheDay()
{
    NotAvailable(QStringLiteral("The Tip of the Day"));
}

void ShowOptionsSheet()
{
    NotAvailable(QStringLiteral("The Options sheet"));
}

void ShowMakersWebsite()
{
    NotAvailable(QStringLiteral("The link to the maker's web site"));
}

bool RunMSProjectSetup(bool, bool)
{
    AfxMessageBox(MSProjectLinkUnavailableText(), MB::OK | MB::ICONINFORMATION);
    return false;
}

bool OpenMSProjectLink(const QString&)
{
    AfxMessageBox(MSProjectLinkUnavailableText(), MB::OK | MB::ICONINFORMATION);
    return false;
}

bool AddViewFile(CDocument&, const QString&)
{
    NotAvailable(QStringLiteral("Merging view files"));
    return false;
}

bool AddPageLayoutFile(CDocument&, const QString&)
{
    NotAvailable(QStringLiteral("Merging page-layout files"));
    return false;
}
