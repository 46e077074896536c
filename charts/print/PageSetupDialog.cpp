#include "charts/print/PageSetupDialog.h"

#include "styles/ViewFormatDialogs.h"

namespace {

PageSetupPrompt& InstalledPrompt()
{
    static PageSetupPrompt prompt;
    return prompt;
}

PageSetupRunner& InstalledRunner()
{
    static PageSetupRunner runner;
    return runner;
}

} // namespace

void SetPageSetupRunner(PageSetupRunner runner)
{
    InstalledRunner() = std::move(runner);
}

bool PromptChartPageSetup(SPageSetupChoice& choice)
{
    if (InstalledPrompt())
        return InstalledPrompt()(choice.settings);
    if (InstalledRunner())
        return InstalledRunner()(choice);
    ReportFormatDialogMissing(QStringLiteral("Page Setup"));
    return false;
}

void SetPageSetupPrompt(PageSetupPrompt prompt)
{
    InstalledPrompt() = std::move(prompt);
}
