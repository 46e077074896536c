/*
 * Edits a link as a displayed text, a full path and the two parts of that path, and keeps path and
 * parts in step as they change. A change to the full path is split into the parts and a change to
 * a part is joined back, while m_updating keeps the writes of one handler from setting off the
 * other. Leaving an edit fills in a missing text or path from what was entered. SetHyperlink and
 * SetLabelTitles have to run before the page loads, since loading shows what they stored.
 */
#include "dialogs/taskinfo/TaskInfoHyperlinkPage.h"

#include "dialogs/taskinfo/TaskInfoValues.h"
#include "model/format/DataExchangeUtil.h"
#include "platform/DataExchange.h"
#include "platform/InstalledHook.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

CInstalledHook<CTaskInfoHyperlinkPage::FilePrompt> installedLinkFilePrompt;

// The hook gets the file dialog along with the start path, so an installed prompt can answer in
// its place. The dialog returns an empty string on cancel, which OnBrowse takes as no choice.
QString AskForLinkedFile(const QString& start)
{
    const auto askByDialog = [](const QString& folder) {
        return QFileDialog::getOpenFileName(
            nullptr, QStringLiteral("Link To File"), folder,
            QStringLiteral("Microsoft Word Documents (*.doc);;HTML Files (*.htm *.html);;VOK Charts (*.vok);;"
                           "Morrendt Charts (*.mrd);;Text Files (*.txt);;All Files (*)"));
    };
    return installedLinkFilePrompt.Call(askByDialog, start);
}

// Label template, label id, edit id, in the order of the page.
struct SHyperlinkRow
{
    // The %1 is replaced by the field's title when the page loads.
    const char* label;
    int labelId;
    int editId;
};
// The order matters in two more places: m_titles is read by the same index, and the constructor
// puts the browse button beside the third edit by its row number.
constexpr SHyperlinkRow kHyperlinkRows[] = {
    {"%1: (displayed text)", CTaskInfoHyperlinkPage::TextLabel, CTaskInfoHyperlinkPage::TextEdit},
    {"%1: (full path)", CTaskInfoHyperlinkPage::HrefLabel, CTaskInfoHyperlinkPage::HrefEdit},
    {"%1: (document path)", CTaskInfoHyperlinkPage::AddressLabel, CTaskInfoHyperlinkPage::AddressEdit},
    {"%1: (bookmark/section in document)", CTaskInfoHyperlinkPage::SubAddressLabel,
     CTaskInfoHyperlinkPage::SubAddressEdit},
};

} // namespace

CTaskInfoHyperlinkPage::CTaskInfoHyperlinkPage() : CPropertyPage(QStringLiteral("Hyperlink"))
{
    auto* layout = new QGridLayout(this);
    int row = 0;
    for (const SHyperlinkRow& entry : kHyperlinkRows) {
        auto* label = new QLabel(this);
        auto* edit = new QLineEdit(this);
        label->setBuddy(edit);
        Bind(entry.labelId, label);
        Bind(entry.editId, edit);
        // Each entry takes two grid rows, the label across both columns and the edit in the first
        // one only, which leaves room for a button at its right.
        layout->addWidget(label, row++, 0, 1, 2);
        layout->addWidget(edit, row++, 0);
    }
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    Bind(BrowseButton, browse);
    // Row 5 is the row of the document path edit: entry 2 has its label in row 4 and its edit in
    // row 5.
    layout->addWidget(browse, 5, 1);
    // After four entries row is 8, an empty row that takes up the spare height and keeps the edits
    // together at the top.
    layout->setRowStretch(row, 1);
    // These listen to textChanged, which setText also emits, because OnTextLeft and OnBrowse rely
    // on their own writes reaching the handlers.
    connect(Edit(HrefEdit), &QLineEdit::textChanged, this, &CTaskInfoHyperlinkPage::OnHrefChanged);
    connect(Edit(AddressEdit), &QLineEdit::textChanged, this, &CTaskInfoHyperlinkPage::OnPartChanged);
    connect(Edit(SubAddressEdit), &QLineEdit::textChanged, this, &CTaskInfoHyperlinkPage::OnPartChanged);
    connect(Edit(TextEdit), &QLineEdit::editingFinished, this, &CTaskInfoHyperlinkPage::OnTextLeft);
    for (const int id : {int(HrefEdit), int(AddressEdit), int(SubAddressEdit)})
        connect(Edit(id), &QLineEdit::editingFinished, this, [this, id] { OnPathLeft(id); });
    connect(browse, &QPushButton::clicked, this, &CTaskInfoHyperlinkPage::OnBrowse);
}

CTaskInfoHyperlinkPage::FilePrompt* CTaskInfoHyperlinkPage::SetFilePrompt(FilePrompt* prompt)
{
    return installedLinkFilePrompt.Install(prompt);
}

QLineEdit* CTaskInfoHyperlinkPage::Edit(int id) const
{
    return qobject_cast<QLineEdit*>(Control(id));
}

void CTaskInfoHyperlinkPage::SetHyperlink(const QString& text, const QString& href)
{
    m_text = text;
    m_href = href;
    SplitHyperlinkPath(href, m_address, m_subAddress);
}

void CTaskInfoHyperlinkPage::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate) {
        for (std::size_t i = 0; i < std::size(kHyperlinkRows); ++i)
            if (CTextWindow* label = dx.Control(kHyperlinkRows[i].labelId))
                label->SetWindowText(QString::fromLatin1(kHyperlinkRows[i].label).arg(m_titles[i]));
    }
    // The edits fill one another while they load; the values stay as set.
    const bool updating = m_updating;
    // The loop guard stays on during the exchange and then goes back to its earlier state, so an
    // exchange run inside a handler does not switch it off too soon.
    m_updating = true;
    DDX_TextNoTabs(dx, TextEdit, m_text);
    DDX_TextNoTabs(dx, AddressEdit, m_address);
    DDX_TextNoTabs(dx, HrefEdit, m_href);
    DDX_TextNoTabs(dx, SubAddressEdit, m_subAddress);
    m_updating = updating;
}

// Drops tabs as the exchange in DoDataExchange does, so a value read while typing matches the one
// saved.
QString CTaskInfoHyperlinkPage::Read(int id) const
{
    QString text = Edit(id)->text();
    text.remove(QLatin1Char('\t'));
    return text;
}

void CTaskInfoHyperlinkPage::Write(int id, const QString& text)
{
    // An equal text is not set again, since setText would move the cursor to the end and drop the
    // undo history.
    if (Edit(id)->text() != text)
        Edit(id)->setText(text);
}

void CTaskInfoHyperlinkPage::OnHrefChanged()
{
    if (m_updating)
        return;
    // Without the guard, writing the parts would call OnPartChanged, which would join them and
    // rewrite the full path under the user's cursor.
    m_updating = true;
    m_href = Read(HrefEdit);
    SplitHyperlinkPath(m_href, m_address, m_subAddress);
    Write(AddressEdit, m_address);
    Write(SubAddressEdit, m_subAddress);
    m_updating = false;
}

void CTaskInfoHyperlinkPage::OnPartChanged()
{
    if (m_updating)
        return;
    m_updating = true;
    m_address = Read(AddressEdit);
    m_subAddress = Read(SubAddressEdit);
    m_href = JoinHyperlinkPath(m_address, m_subAddress);
    Write(HrefEdit, m_href);
    m_updating = false;
}

void CTaskInfoHyperlinkPage::OnTextLeft()
{
    m_text = Read(TextEdit);
    // A text without a path becomes the path itself, so typing "report.doc" as the text alone is
    // enough to make a link.
    if (m_href.isEmpty() && !m_text.isEmpty()) {
        m_href = m_text;
        Write(HrefEdit, m_href); // splits it through the change handler
    }
}

void CTaskInfoHyperlinkPage::OnPathLeft(int id)
{
    if (id == HrefEdit)
        m_href = Read(HrefEdit);
    else if (id == AddressEdit)
        m_address = Read(AddressEdit);
    else
        m_subAddress = Read(SubAddressEdit);
    // A text already entered is never replaced; only an empty one is filled, from the document
    // path or, without one, from the bookmark.
    if (!m_text.isEmpty())
        return;
    m_text = !m_address.isEmpty() ? m_address : m_subAddress;
    if (!m_text.isEmpty())
        Write(TextEdit, m_text);
}

QString CTaskInfoHyperlinkPage::RelativeToFolder(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return path;
    // Paths on this system compare with case; a folder counts only when a
    // separator follows it in the path ("/docs" is not the folder of
    // "/docs2/a.doc").
    QString base = QDir::cleanPath(folder);
    // The root folder already ends in a separator after cleaning. With the folder "/docs" the base
    // is "/docs/", and "/docs/a/b.doc" gives "a/b.doc".
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString cleaned = QDir::cleanPath(path);
    if (cleaned.startsWith(base, Qt::CaseSensitive))
        return cleaned.mid(base.size());
    return path;
}

void CTaskInfoHyperlinkPage::OnBrowse()
{
    m_address = Read(AddressEdit);
    QString start;
    // The dialog starts at the entered file if it exists as written, or else when taken relative
    // to the document folder. Otherwise start stays empty.
    if (!m_address.isEmpty() && QFileInfo(m_address).isFile())
        start = m_address;
    else if (!m_address.isEmpty() && !m_documentFolder.isEmpty() &&
             QFileInfo(QDir(m_documentFolder).filePath(m_address)).isFile())
        start = QDir(m_documentFolder).filePath(m_address);
    const QString chosen = AskForLinkedFile(start);
    if (chosen.isEmpty())
        return;
    Write(AddressEdit, RelativeToFolder(chosen, m_documentFolder)); // joins the full path
}
