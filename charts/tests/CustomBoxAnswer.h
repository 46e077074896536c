#pragma once

#include "charts/lumtreeview/CustomBoxSettings.h"

#include <functional>
#include <utility>
#include <vector>

// The dialog as a user answers it: it keeps what it was shown.
class CCustomBoxAnswer : public ICustomBoxDialog
{
public:
    explicit CCustomBoxAnswer(std::function<void(SCustomBoxSettings&)> answer) : m_answer(std::move(answer))
    {
        SetCustomBoxDialog(this);
    }
    ~CCustomBoxAnswer() override { SetCustomBoxDialog(nullptr); }
    bool Edit(SCustomBoxSettings& settings) override
    {
        shown.push_back(settings);
        if (!m_answer)
            return false; // Cancel
        m_answer(settings);
        return true;
    }
    std::vector<SCustomBoxSettings> shown;

private:
    std::function<void(SCustomBoxSettings&)> m_answer;
};
