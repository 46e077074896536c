#include "charts/print/PageSetupDialog.h"

#include "platform/UiServices.h"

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
    AfxMessageBox(QStringLiteral("The \"Page Setup\" dialog is not available in this version."),
                  MB::OK | MB::ICONINFORMATION);
    return false;
}

void SetPageSetupPrompt(PageSetupPrompt prompt)
{
    InstalledPrompt() = std::move(prompt);
}
