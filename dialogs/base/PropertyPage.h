#pragma once

#include "dialogs/base/DataExchanger.h"

#include <QWidget>

// One page of a `CPropertySheet`. A page loads its controls the first time
// it is shown (so a page the user never opens is never loaded nor stored),
// stores them each time the user leaves it (a refusal keeps the user on the
// page) and loads them again each time the user comes back.
class CPropertyPage : public QWidget, public CDataExchanger
{
public:
    explicit CPropertyPage(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    // True once the page has been shown (and so loaded).
    bool WasVisited() const { return m_visited; }

    // The page becomes the active one: the first time it initialises and
    // loads itself, later it loads again.
    virtual bool OnSetActive();
    // The page is left (another page, or OK): stores and validates it.
    virtual bool OnKillActive();
    // After every page stored on OK; false keeps the sheet open.
    virtual bool OnOK() { return true; }

protected:
    // Runs once, before the first load: fills lists, disables controls.
    virtual void OnInitDialog();

private:
    QString m_caption;
    bool m_visited = false;
};
