/*
 * Loads a page's controls when it is first activated and stores them each time it is left.
 */
#include "dialogs/PropertyPage.h"

CPropertyPage::CPropertyPage(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

bool CPropertyPage::OnSetActive()
{
    if (!m_visited) {
        m_visited = true;
        OnInitDialog();
    }
    return true;
}

bool CPropertyPage::OnKillActive()
{
    // A page never activated has nothing loaded to store.
    return !m_visited || StoreData();
}

void CPropertyPage::OnInitDialog()
{
    LoadData();
}
