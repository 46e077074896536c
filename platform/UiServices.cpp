/*
 * Routes message boxes, status texts, progress and wait-cursor calls made through UiServices() to
 * the service in force at that moment. Callers reach one forwarding object, which looks up its
 * target again on each call: a living recording service first, otherwise the installed one.
 * Message boxes are counted on the way, and CMessageWatch compares that count with the value it
 * took at its start.
 */
#include "platform/UiServices.h"

#include "platform/InstalledService.h"
#include "platform/StringTable.h"

#include <cstdio>

namespace {

// Without a window: report on standard error and take the safe answer.
class CConsoleUiServices : public CMessageOnlyUiServices
{
public:
    int MessageBox(const QString& text, unsigned type, const QString& caption, int) override
    {
        return AnswerOnConsole(caption.isEmpty() ? QStringLiteral("Tessival") : caption, text, type);
    }
};

CInstalledService<CUiServices, CConsoleUiServices> g_services;
// A recording service of a test: in force over whatever the program installs.
CUiServices* g_recording = nullptr; // not owned
// Grows and is not reset, so a watch needs just its starting value and nested watches do not
// disturb one another.
unsigned long long g_shownMessages = 0;

// What every caller reaches: the service in force, with the message boxes
// counted for CMessageWatch.
class CCountingUiServices final : public CForwardingUiServices
{
public:
    int MessageBox(const QString& text, unsigned type, const QString& caption, int helpId) override
    {
        // Counted before the box is shown, so a watch asked while the box is still open already
        // sees it.
        ++g_shownMessages;
        return CForwardingUiServices::MessageBox(text, type, caption, helpId);
    }

protected:
    // Chosen per call, so a reference kept from UiServices() follows later installs and recorders.
    CUiServices& Target() override { return g_recording != nullptr ? *g_recording : g_services.Get(); }
};

CCountingUiServices g_counting;

} // namespace

CMessageWatch::CMessageWatch() : m_start(g_shownMessages) {}

bool CMessageWatch::AnyShown() const
{
    return g_shownMessages != m_start;
}

int AnswerOnConsole(const QString& caption, const QString& text, unsigned type)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    std::fflush(stderr);
    // The mask drops icon and default-button bits: YESNO | ICONQUESTION | DEFBUTTON2 is 0x124,
    // masked to 4, which answers NO.
    switch (type & MB::TYPEMASK) {
    case MB::OKCANCEL:
    case MB::YESNOCANCEL:
    case MB::RETRYCANCEL:
        return ID::CANCEL;
    case MB::YESNO:
        return ID::NO;
    case MB::ABORTRETRYIGNORE:
        return ID::ABORT;
    default:
        return ID::OK;
    }
}

CUiServices& UiServices()
{
    return g_counting;
}

CUiServices& InstalledUiServices()
{
    // Boxes shown through this reference bypass the counting object, so a CMessageWatch does not
    // see them.
    return g_services.Get();
}

CUiServices* SetUiServices(CUiServices* services)
{
    return g_services.Install(services);
}

int AfxMessageBox(int stringId, unsigned type, int helpId)
{
    // A negative helpId selects the text's own number; 0 is passed on and means no Help button.
    return UiServices().MessageBox(LoadResourceString(stringId), type, {}, helpId < 0 ? stringId : helpId);
}

int AfxMessageBox(const QString& text, unsigned type)
{
    return UiServices().MessageBox(text, type);
}

CRecordingUiServices::CRecordingUiServices() : m_previous(g_recording)
{
    // Recorders nest through m_previous, so they must be destroyed in the reverse order of
    // construction.
    g_recording = this;
}

CRecordingUiServices::~CRecordingUiServices()
{
    g_recording = m_previous;
}

int CRecordingUiServices::MessageBox(const QString& text, unsigned type, const QString&, int helpId)
{
    messages.push_back({text, type, helpId});
    if (answers.empty())
        return defaultAnswer;
    // With answers {YES, CANCEL}, the first box gets YES, the second CANCEL and the third
    // defaultAnswer.
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

void CRecordingUiServices::SetStatusText(const QString& text)
{
    statusTexts.push_back(text);
}

void CRecordingUiServices::SetMessageTextIfChanged(const QString& text)
{
    messageText = text;
}

void CRecordingUiServices::ProgressSetText(const QString& text)
{
    progressText = text;
}

void CRecordingUiServices::ProgressSetRange(int low, int high, int step)
{
    progressLow = low;
    progressHigh = high;
    progressStep = step;
}

void CRecordingUiServices::ProgressSetPos(int position)
{
    progressPos = position;
    progressVisible = true;
}

void CRecordingUiServices::ProgressOffsetPos(int delta)
{
    progressPos += delta;
    progressVisible = true;
}

void CRecordingUiServices::ProgressClear()
{
    // Range and position stay, so a test can still read how far the progress went.
    progressVisible = false;
    progressText.clear();
}

void CRecordingUiServices::BeginWaitCursor()
{
    ++waitCursorDepth;
    if (waitCursorDepth > maxWaitCursorDepth)
        maxWaitCursorDepth = waitCursorDepth;
}

void CRecordingUiServices::EndWaitCursor()
{
    // An end without a begin leaves the depth at 0.
    if (waitCursorDepth > 0)
        --waitCursorDepth;
}
