#include "document/ModelNotices.h"

#include "model/xml/ReadContext.h"
#include "platform/UiServices.h"

void ShowNotices(const CReadContext& report)
{
    for (const CReadContext::Notice& notice : report.Notices())
        UiServices().MessageBox(notice.text, MB::OK | MB::ICONWARNING, {}, notice.helpId);
}

void ShowStatusReports(CReadContext& report)
{
    report.SetStatusListener([](const QString& text) { UiServices().SetStatusText(text); });
}
