/*
 * Carries a view's selection to the clipboard or into a drag as Qt MIME data, written by the
 * owner. PrepareFormats must run before the hand-over: it either stores rendered bytes in the
 * QMimeData base or lists the formats in m_announced. Qt's later reads come through formats,
 * hasFormat and retrieveData, which add the announced formats to the stored ones. Both ways of
 * rendering meet in Render, which picks the owner's writer.
 */
#include "document/ClipboardSource.h"

#include "document/BitmapToDib.h"
#include "document/ClipboardOwner.h"
#include "document/HtmlClipboardEnvelope.h"

#include <QBuffer>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {
// The order here is the order in which the formats are offered and rendered.
constexpr std::array kStandardClipboardFormats{EClipboardFormat::Csv, EClipboardFormat::PlainText,
                                               EClipboardFormat::RichText, EClipboardFormat::Html,
                                               EClipboardFormat::Picture};

class CQtDragRunner : public CDragRunner
{
public:
    Qt::DropAction Run(std::unique_ptr<QMimeData> data, Qt::DropActions allowed, QObject* dragSource) override
    {
        // Qt deletes the drag, and the data with it, when the drag ends.
        auto* drag = new QDrag(dragSource);
        drag->setMimeData(data.release());
        // exec returns only when the drag has ended, so its result is the final drop action.
        return drag->exec(allowed);
    }
};

CInstalledService<CDragRunner, CQtDragRunner> g_dragRunner;

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

CDragRunner& DragRunner()
{
    return g_dragRunner.Get();
}

CDragRunner* SetDragRunner(CDragRunner* runner)
{
    return g_dragRunner.Install(runner);
}

CClipboardSource::CClipboardSource(CClipboardOwner* owner, bool delayed) : m_owner(owner), m_delayed(delayed)
{
    // Registering lets the owner's destructor clear m_owner; a null owner is allowed and renders
    // nothing.
    if (m_owner != nullptr)
        m_owner->m_sources.push_back(this);
}

CClipboardSource::~CClipboardSource()
{
    if (m_owner != nullptr)
        std::erase(m_owner->m_sources, this);
}

void CClipboardSource::AddFormat(EClipboardFormat format)
{
    m_added.push_back(format);
}

std::vector<EClipboardFormat> CClipboardSource::OfferedFormats() const
{
    std::vector<EClipboardFormat> offered;
    if (m_owner != nullptr)
        for (EClipboardFormat format : kStandardClipboardFormats)
            if (m_owner->Offers(format))
                offered.push_back(format);
    // Added formats are listed even without an owner, though Render then gives nothing for them.
    offered.insert(offered.end(), m_added.begin(), m_added.end());
    return offered;
}

void CClipboardSource::PrepareFormats()
{
    // Old bytes, announcements and picture go first, so a second call cannot mix two renderings.
    // m_added stays, so the added formats are offered again.
    clear();
    m_announced.clear();
    m_picture = QImage();
    for (EClipboardFormat format : OfferedFormats()) {
        if (m_delayed) {
            m_announced.push_back(format);
            continue;
        }
        // Immediately, a format whose writer produced nothing is left off.
        const std::optional<QByteArray> bytes = Render(format);
        if (bytes && !bytes->isEmpty())
            setData(ClipboardFormatMime(format), *bytes);
    }
}

// Empty means no owner or a writer that answered false. A writer that answers true without writing
// gives an empty array instead, which PrepareFormats also leaves off when immediate.
std::optional<QByteArray> CClipboardSource::Render(EClipboardFormat format) const
{
    if (m_owner == nullptr)
        return std::nullopt;
    if (format == EClipboardFormat::Picture)
        return RenderPicture();
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    bool wrote = false;
    switch (format) {
    case EClipboardFormat::Csv:
        wrote = m_owner->WriteCsv(file);
        break;
    case EClipboardFormat::PlainText:
        wrote = m_owner->WriteText(file);
        break;
    case EClipboardFormat::RichText:
        wrote = m_owner->WriteRtf(file);
        break;
    case EClipboardFormat::Html:
        wrote = m_owner->WriteHtml(file);
        break;
    default:
        wrote = m_owner->WriteFormat(format, file);
        break;
    }
    if (!wrote)
        return std::nullopt;
    if (format == EClipboardFormat::Html)
        return HtmlWithoutEnvelope(file.data());
    return file.data();
}

// Relies on Render having checked the owner. An image the size of the owner's rectangle is filled
// white, drawn on and turned into BMP file bytes.
std::optional<QByteArray> CClipboardSource::RenderPicture() const
{
    const QRect rect = m_owner->GetPictureRect();
    if (rect.isEmpty())
        return std::nullopt;
    QImage picture(rect.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return std::nullopt;
    // White wherever the owner draws nothing.
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the image is copied and converted.
        QPainter painter(&picture);
        m_owner->PrepareDC(painter);
        // Moves the rectangle's corner to the image's origin: for a rectangle at (10, 20), the
        // owner's point (10, 20) lands on pixel (0, 0). It follows PrepareDC, so a scale set there
        // applies to this shift too.
        painter.translate(-rect.topLeft());
        m_owner->DrawPicture(painter);
    }
    // Kept before the conversion, so Picture() has the image even if no DIB comes out.
    m_picture = picture;
    const QByteArray dib = BitmapToDib(picture);
    if (dib.isEmpty())
        return std::nullopt;
    return DibToBmpFile(dib);
}

QStringList CClipboardSource::formats() const
{
    QStringList list = QMimeData::formats();
    for (EClipboardFormat format : m_announced)
        list.append(ClipboardFormatMime(format));
    return list;
}

bool CClipboardSource::hasFormat(const QString& mimeType) const
{
    // Ignores case as ClipboardFormatByMime does, so an announced type in another case is both
    // reported and readable.
    return formats().contains(mimeType, Qt::CaseInsensitive);
}

// An announced format is rendered anew on each read and not stored, so it shows the owner's state
// at that moment, and two reads run the writer twice. Other types come from the bytes stored by
// setData.
QVariant CClipboardSource::retrieveData(const QString& mimeType, QMetaType type) const
{
    const std::optional<EClipboardFormat> format = ClipboardFormatByMime(mimeType);
    if (format && std::find(m_announced.begin(), m_announced.end(), *format) != m_announced.end()) {
        const std::optional<QByteArray> bytes = Render(*format);
        return bytes ? QVariant(*bytes) : QVariant();
    }
    return QMimeData::retrieveData(mimeType, type);
}

void CClipboardSource::SetClipboard(std::unique_ptr<CClipboardSource> source)
{
    if (source == nullptr || !HasGuiApplication())
        return;
    // Prepared before the hand-over, since an unprepared source lists no formats and the clipboard
    // owns it after release().
    source->PrepareFormats();
    QGuiApplication::clipboard()->setMimeData(source.release());
}

void CClipboardSource::EmptyClipboard()
{
    if (HasGuiApplication())
        QGuiApplication::clipboard()->clear();
}

Qt::DropAction CClipboardSource::DoDragDrop(std::unique_ptr<CClipboardSource> source, Qt::DropActions allowed,
                                            QObject* dragSource)
{
    if (source == nullptr)
        return Qt::IgnoreAction;
    source->PrepareFormats();
    return DragRunner().Run(std::move(source), allowed, dragSource);
}
