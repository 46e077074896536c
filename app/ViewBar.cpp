/*
 * Keeps the drop-down list of views in step with the active document and answers which view is
 * chosen, next or previous. Update refills the list only when m_refill is set or the document's
 * serial differs from m_filledFor; otherwise it just corrects the selection and the enabled state.
 */
#include "app/ViewBar.h"

#include "app/CommandIds.h"
#include "platform/Document.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

CViewBar::CViewBar(const QString& title) : QToolBar(title), m_combo(new QComboBox(this))
{
    m_combo->setObjectName(QString::number(Ctl::ViewCombo));
    m_combo->setFixedWidth(kComboWidth);
    m_combo->setEditable(false);
    m_combo->setMaxVisibleItems(12);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void CViewBar::AddViewCombo()
{
    addWidget(m_combo);
}

void CViewBar::Update(const CDocument* document, const QStringList& names, const QString& current,
                      bool entryEditing)
{
    if (m_combo->view() && m_combo->view()->isVisible())
        return; // the user is choosing
    const quint64 serial = document ? document->GetSerial() : 0;
    if (serial != m_filledFor)
        m_refill = true;
    // Without a document the list is emptied but m_refill is not reset, so the next document fills
    // it again.
    if (m_refill || !document)
        m_combo->clear();
    if (document) {
        if (m_refill) {
            QStringList sorted = names;
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            m_combo->addItems(sorted);
            m_refill = false;
        }
        // A name not in the list gives -1, which leaves nothing selected; MatchFixedString ignores
        // case, like the sort above.
        if (m_combo->currentText() != current)
            m_combo->setCurrentIndex(m_combo->findText(current, Qt::MatchFixedString));
    }
    m_filledFor = serial;
    m_combo->setEnabled(document && !entryEditing);
}

QString CViewBar::GetComboText() const
{
    return m_combo->currentIndex() < 0 ? QString() : m_combo->currentText();
}

QString CViewBar::GetNextComboText() const
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return {};
    return m_combo->itemText((index + 1) % m_combo->count());
}

QString CViewBar::GetPrevComboText() const
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return {};
    // Adding the count first keeps the number from going negative: with 3 views, index 0 gives (0
    // + 3 - 1) % 3 = 2.
    return m_combo->itemText((index + m_combo->count() - 1) % m_combo->count());
}
