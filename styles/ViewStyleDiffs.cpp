/*
 * Maintains the difference text a view style keeps in m_buffer: merging, splitting, copying,
 * renumbering and listing what it holds. The changing operations parse the text into a handler
 * that writes to a CMemoryXmlWriter, and the new text reaches SetBuffer only after that parse
 * succeeded, so a text that fails to parse never replaces the old one. An empty buffer stands for
 * no differences and counts as success. MergeItemDiffs alone can start a buffer from nothing,
 * through OpenBuffer.
 */
#include "styles/ViewStyle.h"

#include "styles/DiffCopyHandlers.h"
#include "styles/DiffDuplicateHandler.h"
#include "styles/DiffIdCollector.h"
#include "styles/MemoryXmlWriter.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <utility>

// The difference operations of a view style: each parses a difference
// text with one of the handlers and keeps the result only when the text
// parsed whole.

namespace {

QByteArray StartTag(QStringView root)
{
    return "\n<" + root.toUtf8() + '>';
}

QByteArray EndTag(QStringView root)
{
    return "</" + root.toUtf8() + ">\n";
}

bool ParseWhole(QByteArrayView bytes, CXmlHandler& handler)
{
    CXmlReader reader;
    return reader.Parse(bytes, handler);
}

} // namespace

// Gives the buffer's text up to but without its closing root tag, so that the caller can append
// items and must then add EndTag itself. An empty buffer gives just the start tag.
bool CViewStyle::OpenBuffer(QByteArray& out) const
{
    const QString root = GetDiffElementName().toString();
    if (m_buffer.isEmpty()) {
        out = StartTag(root);
        return true;
    }
    const QByteArray endTag = EndTag(root);
    if (m_buffer.endsWith(endTag)) {
        out = m_buffer.chopped(endTag.size());
        // MergeItemDiffs puts a line feed before the end tag; dropping it here keeps repeated
        // merges from piling up blank lines.
        if (out.endsWith('\n'))
            out.chop(1);
        return true;
    }
    // Not ending as we write it (a text captured without its final line
    // feed, or an empty root "<vok_diff/>"): cutting bytes off would
    // corrupt it, so its items are read and written again.
    CMemoryXmlWriter items(1);
    CDiffRebaseCopyHandler copy(items.Writer(), DiffNames(), 0);
    if (!ParseWhole(m_buffer, copy))
        return false;
    out = StartTag(root) + items.TakeBytes();
    return true;
}

bool CViewStyle::MergeItemDiffs(QByteArrayView bytes, std::uint32_t keyOffset)
{
    if (bytes.isEmpty())
        return true;
    CMemoryXmlWriter rebased(1);
    CDiffRebaseCopyHandler rebase(rebased.Writer(), DiffNames(), keyOffset);
    if (!ParseWhole(bytes, rebase))
        return false;
    const QByteArray items = rebased.TakeBytes();
    // Without this return, a merge that brings no items would turn an empty buffer into an empty
    // root element.
    if (items.isEmpty())
        return true;
    QByteArray merged;
    if (!OpenBuffer(merged))
        return false;
    merged += items;
    merged += '\n' + EndTag(GetDiffElementName());
    SetBuffer(std::move(merged));
    return true;
}

bool CViewStyle::ExtractItemDiffs(CXmlWriter& writer, std::span<const CTaskKey> keys,
                                  std::span<const CTaskKey> newKeys)
{
    if (m_buffer.isEmpty())
        return true;
    CMemoryXmlWriter rest;
    CMemoryXmlWriter moved(writer.GetDepth() + 1);
    CDiffSplitHandler split(rest.Writer(), moved.Writer(), DiffNames(), keys, newKeys);
    // Parsed before anything goes to writer, so a text that fails to parse leaves the caller's
    // output untouched.
    if (!ParseWhole(m_buffer, split))
        return false;
    writer.StartElement(GetDiffElementName());
    writer.CloseStartTag(false);
    writer.Write(moved.TakeBytes());
    writer.EndElement(GetDiffElementName());
    rest.Writer().NewLine();
    SetBuffer(rest.TakeBytes());
    return !writer.HasError();
}

// The handler must have been built on out's writer, because the new buffer is whatever out holds
// after the parse.
bool CViewStyle::RewriteBuffer(CMemoryXmlWriter& out, CXmlHandler& handler)
{
    if (!ParseWhole(m_buffer, handler))
        return false;
    out.Writer().NewLine();
    SetBuffer(out.TakeBytes());
    return true;
}

bool CViewStyle::CopyItemDiffs(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys)
{
    if (m_buffer.isEmpty())
        return true;
    CMemoryXmlWriter out;
    CDiffDuplicateHandler duplicate(out.Writer(), DiffNames(), keys, newKeys, true);
    return RewriteBuffer(out, duplicate);
}

void CViewStyle::RenumberTaskKeys(std::span<const CTaskKey>, std::span<const CTaskKey>) {}

bool CViewStyle::RenumberItemDiffs(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys)
{
    // Called ahead of the empty test, so it also runs for a style that holds no difference text.
    RenumberTaskKeys(keys, newKeys);
    if (m_buffer.isEmpty())
        return true;
    CMemoryXmlWriter out;
    CDiffRemapCopyHandler remap(out.Writer(), DiffNames(), keys, newKeys);
    return RewriteBuffer(out, remap);
}

bool CViewStyle::PreserveItemDiffs(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys)
{
    // Dropped first, so neither an empty buffer nor a failed parse leaves an earlier preserved
    // text behind.
    FreePreservedBuffer();
    if (m_buffer.isEmpty())
        return true;
    CMemoryXmlWriter out;
    CXmlWriter& writer = out.Writer();
    writer.StartElement(GetDiffElementName());
    writer.CloseStartTag(false);
    CDiffDuplicateHandler duplicate(writer, DiffNames(), keys, newKeys, false);
    if (!ParseWhole(m_buffer, duplicate))
        return false;
    writer.EndElement(GetDiffElementName());
    writer.NewLine();
    SetPreservedBuffer(out.TakeBytes());
    return true;
}

bool CViewStyle::CollectItemDiffKeys(std::vector<CTaskKey>& keys) const
{
    if (m_buffer.isEmpty())
        return true;
    // The collector works on a copy: a parse that fails halfway leaves the caller's list as it
    // was.
    std::vector<CTaskKey> found = keys;
    CDiffIdCollector collector(DiffNames(), found);
    if (!ParseWhole(m_buffer, collector))
        return false;
    keys = std::move(found);
    return true;
}
