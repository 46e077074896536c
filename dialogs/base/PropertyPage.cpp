#include "dialogs/base/PropertyPage.h"

CPropertyPage::CPropertyPage(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

bool CPropertyPage::OnSetActive()
{
    if (!m_visited) {
        m_visited = true;
        OnInitDialog();
    } else {
        // Another page may have changed the record meanwhile (the Task
        // Information sheet's custom list sets the General page's values).
        LoadData();
    }
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return !m_visited || StoreData();
}

void CPropertyPage::OnInitDialog()
{
    LoadData();
}
