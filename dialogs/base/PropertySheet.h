#pragma once

#include <QDialog>

#include <vector>

class CPropertyPage;
class QDialogButtonBox;
class QTabWidget;

// A modal sheet of pages with OK and Cancel (the program's sheets have no
// Apply button). Leaving a page stores and validates it, and a refusal turns
// the switch back; OK stores the active page, then asks every visited
// page's `OnOK`; pages never opened are never stored. A sheet may remember
// its active page in a slot its caller keeps for as long as the program
// runs, so that the next sheet of its kind opens on the same page.
//
// Example: the Task Information sheet opens on "Custom" when the previous
// one was closed there, with OK or Cancel.
class CPropertySheet : public QDialog
{
public:
    explicit CPropertySheet(const QString& title, QWidget* parent = nullptr, int selectPage = 0);
    ~CPropertySheet() override;

    // Adds a page (owned by the caller or by a member of the derived sheet;
    // it is shown in the sheet's tabs).
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    // Switches pages as a click on the tab does; false when the page being
    // left refused its values.
    bool SetActivePage(int index);

    // Opens on *slot (when in range) and writes the active page there when
    // the sheet closes.
    void RememberPageIn(int* slot);

    QTabWidget* Tabs() const { return m_tabs; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

    void accept() override;
    void done(int result) override;

protected:
    // After every page agreed on OK; false keeps the sheet open.
    virtual bool OnOK() { return true; }
    void showEvent(QShowEvent* event) override;

private:
    void OnTabChanged(int index);
    void Activate(int index);

    QTabWidget* m_tabs;                  // owned by the sheet
    QDialogButtonBox* m_buttons;         // owned by the sheet
    std::vector<CPropertyPage*> m_pages; // not owned
    int m_selectPage;
    int m_active = -1; // the page last activated; -1 before the sheet is shown
    bool m_switching = false;
    bool m_pagesGone = false;        // a page was destroyed: the sheet is going
    int* m_rememberedPage = nullptr; // not owned
};
