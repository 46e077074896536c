#pragma once

#include "document/ClipboardFormats.h"
#include "platform/InstalledService.h"

#include <QImage>
#include <QMimeData>

#include <memory>
#include <optional>
#include <vector>

class CClipboardOwner;
class QObject;

// The one data object through which the views put their selection on the
// clipboard or start a drag. It offers, in this order, "Csv", plain text,
// "Rich Text Format", "HTML Format" and the picture, each when its owner's
// capability word offers it, then every added format. Made immediate, it
// asks the owner for every offered format at once and keeps only those the
// owner wrote something for; made delayed, it announces them and asks the
// owner only when a receiver reads one, so a drag that ends without a drop
// writes nothing.
//
// The owner is not owned and may go first: from then on nothing is
// rendered. SetClipboard hands the source to the clipboard, DoDragDrop to
// the drag; both take it whole.
class CClipboardSource : public QMimeData
{
public:
    CClipboardSource(CClipboardOwner* owner, bool delayed);
    ~CClipboardSource() override;
    CClipboardSource(const CClipboardSource&) = delete;
    CClipboardSource& operator=(const CClipboardSource&) = delete;

    // Appends a private format that the owner writes (WriteFormat); added
    // formats are offered whatever the capability words say.
    void AddFormat(EClipboardFormat format);
    // Offers the formats (rendering them now when immediate). Called by
    // SetClipboard and DoDragDrop; callable again, which starts afresh.
    void PrepareFormats();

    // Prepares the formats and puts the source on the system clipboard,
    // which owns it from then on. Without a GUI application it is dropped.
    static void SetClipboard(std::unique_ptr<CClipboardSource> source);
    // Empties the system clipboard (nothing without a GUI application).
    static void EmptyClipboard();
    // Prepares the formats and runs the drag from dragSource with the allowed
    // effects; answers the effect of the drop (Qt::IgnoreAction for none).
    static Qt::DropAction DoDragDrop(std::unique_ptr<CClipboardSource> source, Qt::DropActions allowed,
                                     QObject* dragSource);

    bool IsDelayed() const { return m_delayed; }
    // The picture of the last picture rendering (null before one).
    const QImage& Picture() const { return m_picture; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    friend class CClipboardOwner;

    // The format written by the owner; none when it wrote nothing.
    std::optional<QByteArray> Render(EClipboardFormat format) const;
    std::optional<QByteArray> RenderPicture() const;
    std::vector<EClipboardFormat> OfferedFormats() const;

    CClipboardOwner* m_owner; // not owned; null once the owner is gone
    bool m_delayed;
    mutable QImage m_picture;              // the last picture rendered
    std::vector<EClipboardFormat> m_added; // in the order added
    std::vector<EClipboardFormat> m_announced;
};

// Runs a drag: the program's runner is Qt's own drag; tests install one that
// drops where they say. It takes the data whole.
class CDragRunner
{
public:
    virtual ~CDragRunner() = default;
    virtual Qt::DropAction Run(std::unique_ptr<QMimeData> data, Qt::DropActions allowed,
                               QObject* dragSource) = 0;
};

// The installed runner; without one, Qt's drag.
CDragRunner& DragRunner();
[[nodiscard]] CDragRunner* SetDragRunner(CDragRunner* runner);
