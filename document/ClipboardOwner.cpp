/*
 * Supplies the defaults for a view that feeds the clipboard: capability words kept by slot,
 * writers that answer false and drawing that does nothing. A derived view sets words and overrides
 * the matching writers, which CClipboardSource then calls. Owner and sources point at each other,
 * and whichever goes first unhooks itself from the other.
 */
#include "document/ClipboardOwner.h"

#include "document/ClipboardSource.h"

#include <QWidget>

namespace {
// Index of a standard format's capability word; -1 for the others.
int CapabilitySlot(EClipboardFormat format)
{
    // The slots index m_capabilities, which has five elements, so another slot needs a longer
    // array.
    switch (format) {
    case EClipboardFormat::Csv:
        return 0;
    case EClipboardFormat::PlainText:
        return 1;
    case EClipboardFormat::RichText:
        return 2;
    case EClipboardFormat::Html:
        return 3;
    case EClipboardFormat::Picture:
        return 4;
    default:
        return -1;
    }
}
} // namespace

// Without this, a source still on the clipboard would call a destroyed owner at the next read.
CClipboardOwner::~CClipboardOwner()
{
    for (CClipboardSource* source : m_sources)
        source->m_owner = nullptr;
}

QRect CClipboardOwner::GetPictureRect() const
{
    // With no window the rectangle is empty, and the source then renders no picture.
    const QWidget* window = GetWindow();
    return window != nullptr ? window->rect() : QRect();
}

int CClipboardOwner::GetCapability(EClipboardFormat format) const
{
    const int slot = CapabilitySlot(format);
    return slot < 0 ? 0 : m_capabilities[std::size_t(slot)];
}

void CClipboardOwner::SetCapability(EClipboardFormat format, int word)
{
    // A word for a format without a slot, such as TaskData, is ignored;
    // CClipboardSource::AddFormat offers those.
    const int slot = CapabilitySlot(format);
    if (slot >= 0)
        m_capabilities[std::size_t(slot)] = word;
}

void CClipboardOwner::DrawPicture(QPainter&) {}

void CClipboardOwner::PrepareDC(QPainter&) {}

bool CClipboardOwner::WriteCsv(QIODevice&)
{
    return false;
}

bool CClipboardOwner::WriteRtf(QIODevice&)
{
    return false;
}

bool CClipboardOwner::WriteHtml(QIODevice&)
{
    return false;
}

bool CClipboardOwner::WriteText(QIODevice&)
{
    return false;
}

bool CClipboardOwner::WriteFormat(EClipboardFormat, QIODevice&)
{
    return false;
}
