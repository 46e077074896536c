#pragma once

#include "dialogs/base/PropertyPage.h"

#include <QString>

#include <array>
#include <functional>

class QLineEdit;

// "Hyperlink": the task's displayed link text, its full path, and the full
// path's two parts, the document path and the bookmark. Editing the full
// path splits it into its parts; editing a part joins them into the full
// path ("report.doc" and "Summary" give "report.doc#Summary").
class CTaskInfoHyperlinkPage : public CPropertyPage
{
public:
    enum : int {
        TextEdit = 1016,
        AddressEdit = 1017,
        HrefEdit = 1044,
        SubAddressEdit = 1090,
        BrowseButton = 1034,
        TextLabel = 1049,
        HrefLabel = 1111,
        AddressLabel = 1051,
        SubAddressLabel = 1050,
    };

    CTaskInfoHyperlinkPage();

    // Before the page is shown: the displayed text and the full path, split.
    void SetHyperlink(const QString& text, const QString& href);
    // The titles of fields 127, 130, 128 and 129, in that order.
    void SetLabelTitles(const std::array<QString, 4>& titles) { m_titles = titles; }

    const QString& Text() const { return m_text; }
    const QString& Href() const { return m_href; }
    const QString& Address() const { return m_address; }
    const QString& SubAddress() const { return m_subAddress; }
    QLineEdit* Edit(int id) const;

    // The document folder that "Browse..." makes chosen files relative to.
    void SetDocumentFolder(const QString& folder) { m_documentFolder = folder; }
    // Asks for an existing file starting at a path (empty: none); an empty
    // answer when cancelled. The program shows the open-file dialog.
    using FilePrompt = std::function<QString(const QString& start)>;
    [[nodiscard]] static FilePrompt* SetFilePrompt(FilePrompt* prompt);

    // A chosen file inside the document folder becomes relative to it:
    // only when the folder is followed by a separator in the path.
    static QString RelativeToFolder(const QString& path, const QString& folder);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnHrefChanged();
    void OnPartChanged();
    void OnTextLeft();
    void OnPathLeft(int id);
    void OnBrowse();
    QString Read(int id) const;
    void Write(int id, const QString& text);

    QString m_text;
    QString m_href;
    QString m_address;
    QString m_subAddress;
    std::array<QString, 4> m_titles;
    QString m_documentFolder;
    bool m_updating = false; // set while one edit's handler writes the others
};
