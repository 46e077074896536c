/*
 * Runs a tabbed dialog in which one page at a time is active and a page must accept its values
 * before the user can leave it. Showing the sheet activates the start page; later tab changes go
 * through OnTabChanged, which stores the old page and activates the new one. OK stores only the
 * active page, since the others were stored when they were left. m_switching marks tab changes
 * that must not be taken for the user's.
 */
#include "dialogs/base/PropertySheet.h"

#include "dialogs/base/PropertyPage.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertySheet::CPropertySheet(const QString& title, QWidget* parent, int selectPage)
    : QDialog(parent), m_tabs(new QTabWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      m_selectPage(selectPage)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CPropertySheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CPropertySheet::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnTabChanged);
}

CPropertySheet::~CPropertySheet()
{
    // Pages are often members of the derived sheet and already gone; the
    // tab widget must not reach them.
    disconnect(m_tabs, nullptr, this, nullptr);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Adding the first tab makes QTabWidget emit currentChanged, which must not count as a page
    // switch.
    m_switching = true;
    m_pages.push_back(page);
    m_tabs->addTab(page, page->Caption());
    m_switching = false;
    // Pages that are members of a derived sheet go before the sheet does;
    // the tab switches their removal causes must not reach them.
    connect(page, &QObject::destroyed, this, [this] { m_pagesGone = true; });
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    return m_active >= 0 ? m_active : m_tabs->currentIndex();
}

bool CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return false;
    // Before a page has been activated there is none to leave, so the index is only noted for the
    // first activation.
    if (m_active < 0) {
        m_selectPage = index;
        return true;
    }
    // setCurrentIndex runs OnTabChanged before it returns, so m_active already tells whether the
    // old page let go.
    m_tabs->setCurrentIndex(index);
    return m_active == index;
}

void CPropertySheet::RememberPageIn(int* slot)
{
    m_rememberedPage = slot;
    if (slot && *slot >= 0 && *slot < GetPageCount())
        m_selectPage = *slot;
}

void CPropertySheet::showEvent(QShowEvent* event)
{
    // m_active is -1 until a page has been activated, so showing the sheet again keeps its page.
    // The slot is read again here because pages may have been added after RememberPageIn.
    if (m_active < 0 && !m_pages.empty()) {
        if (m_rememberedPage && *m_rememberedPage >= 0 && *m_rememberedPage < GetPageCount())
            m_selectPage = *m_rememberedPage;
        Activate(m_selectPage >= 0 && m_selectPage < GetPageCount() ? m_selectPage : 0);
        // The keyboard starts in the page's first control, not on its tab:
        // a user who opens the sheet types into it at once.
        CPropertyPage* page = GetActivePage();
        for (QWidget* next = page->nextInFocusChain(); next != page && page->isAncestorOf(next);
             next = next->nextInFocusChain())
            if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled() && next->isVisibleTo(page)) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
    }
    QDialog::showEvent(event);
}

void CPropertySheet::Activate(int index)
{
    m_switching = true;
    m_tabs->setCurrentIndex(index);
    m_switching = false;
    // Set before OnSetActive, so that code called from there finds the new page as the active one.
    m_active = index;
    GetPage(index)->OnSetActive();
}

void CPropertySheet::OnTabChanged(int index)
{
    if (m_pagesGone || m_switching || m_active < 0 || index == m_active || !GetPage(index))
        return;
    CPropertyPage* leaving = GetPage(m_active);
    if (!leaving->OnKillActive()) {
        // The user stays on the page with the refused value.
        m_switching = true;
        m_tabs->setCurrentIndex(m_active);
        m_switching = false;
        leaving->FocusRefusedControl();
        return;
    }
    Activate(index);
}

void CPropertySheet::accept()
{
    // OK may come before the sheet was ever shown; the start page is then activated, so that it is
    // loaded before it is stored.
    if (m_active < 0 && !m_pages.empty())
        Activate(m_selectPage >= 0 && m_selectPage < GetPageCount() ? m_selectPage : 0);
    if (CPropertyPage* active = GetActivePage(); active && !active->OnKillActive())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->WasVisited() && !page->OnOK())
            return;
    if (OnOK())
        QDialog::accept();
}

void CPropertySheet::done(int result)
{
    // Both QDialog::accept and reject end in done, so Cancel remembers the page too.
    if (m_rememberedPage && m_active >= 0)
        *m_rememberedPage = m_active;
    QDialog::done(result);
}
