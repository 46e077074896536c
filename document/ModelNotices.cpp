/*
 * Hands a read context's notices and status texts to UiServices() and joins its messages into one
 * text.
 */
#include "document/ModelNotices.h"

#include "model/xml/ReadContext.h"
#include "platform/UiServices.h"

#include <QStringList>

#include <algorithm>

void ShowNotices(const CReadContext& report)
{
    for (const CReadContext::Notice& notice : report.Notices())
        UiServices().MessageBox(notice.text, MB::OK | MB::ICONWARNING, {}, notice.helpId);
}

QString ListedMessages(const CReadContext& report)
{
    constexpr size_t kShown = 20;
    const auto& messages = report.Messages();
    QStringList lines;
    for (size_t i = 0; i < std::min(kShown, messages.size()); ++i)
        lines << report.Format(messages[i]);
    // With 25 messages the text ends in "(5 more)"; with exactly 20 there is no such line.
    if (messages.size() > kShown)
        lines << QStringLiteral("(%1 more)").arg(messages.size() - kShown);
    return lines.join(u'\n');
}

void ShowStatusReports(CReadContext& report)
{
    // The listener captures nothing, so it holds no reference back to report.
    report.SetStatusListener([](const QString& text) { UiServices().SetStatusText(text); });
}
