/*
 * Keeps a view's difference text moving between the current buffer, the preserved buffer and the
 * snapshots filed by key. Storing a snapshot extracts elements from the current buffer, and
 * applying one merges them back. While a view element is read, captured difference elements pass
 * through TakeCapture into the same buffer; StartDiffCaptures must come first and
 * FinishDiffCaptures last, or the final capture is never taken.
 */
#include "styles/ViewStyle.h"

#include "styles/DiffCapture.h"
#include "styles/MemoryXmlWriter.h"

#include "model/xml/XmlWriter.h"

#include <utility>

// Settings, buffers, snapshots and the capture of a difference element;
// the difference operations are in ViewStyleDiffs.cpp.

CViewStyle::CViewStyle() = default;

CViewStyle::CViewStyle(const CViewStyle&) : CObject(), CXmlHandler() {}

CViewStyle::~CViewStyle() = default;

CDiffNames CViewStyle::DiffNames() const
{
    return {GetDiffElementName().toString(), GetItemDiffElementName().toString(),
            GetIdAttributeName().toString()};
}

qsizetype CViewStyle::SetBuffer(QByteArray bytes)
{
    // An element without an item's difference is held one way, whoever made
    // it (read from a file, kept from the boxes, left by a snapshot or a
    // merge): the same boxes give the same chart file.
    const QByteArray root = GetDiffElementName().toLatin1();
    // The compacted copy serves only the comparison: "<vok_diff />" becomes "<vok_diff/>" and a
    // root holding just line breaks becomes "<vok_diff></vok_diff>". Any other text is stored with
    // its spacing intact.
    const QByteArray compact = bytes.simplified().replace(' ', QByteArray());
    if (compact == '<' + root + "/>" || compact == '<' + root + "></" + root + '>')
        bytes = "\n<" + root + ">\n</" + root + ">\n"; // as the boxes keep it
    m_buffer = std::move(bytes);
    return m_buffer.size();
}

qsizetype CViewStyle::SetPreservedBuffer(QByteArray bytes)
{
    m_preserved = std::move(bytes);
    return m_preserved.size();
}

bool CViewStyle::WriteBuffer(CXmlWriter& writer) const
{
    // With nothing to write, an error the writer already has is still reported.
    if (m_buffer.isEmpty())
        return !writer.HasError();
    return writer.Write(m_buffer);
}

bool CViewStyle::StoreSnapshot(CSnapshotKey key, std::span<const CTaskKey> keys,
                               std::span<const CTaskKey> newKeys)
{
    // The old snapshot goes first, so neither an empty buffer nor a failed extraction leaves
    // outdated elements under the key.
    m_snapshots.Remove(key);
    if (m_buffer.isEmpty())
        return true;
    CMemoryXmlWriter memory;
    if (!ExtractItemDiffs(memory.Writer(), keys, newKeys))
        return false;
    memory.Writer().NewLine();
    QByteArray bytes = memory.TakeBytes();
    if (!bytes.isEmpty())
        m_snapshots.Append(key, std::move(bytes));
    return true;
}

bool CViewStyle::RefreshBuffer(std::span<const CTaskKey> keys)
{
    if (m_buffer.isEmpty())
        return true;
    // The extracted elements are dropped with the scratch writer; passing keys twice just leaves
    // their ids as they are.
    CMemoryXmlWriter scratch;
    return ExtractItemDiffs(scratch.Writer(), keys, keys);
}

int CViewStyle::ApplySnapshot(CSnapshotKey key, std::uint32_t keyOffset)
{
    const QByteArray* bytes = m_snapshots.Find(key);
    if (bytes == nullptr)
        return -1;
    return MergeItemDiffs(*bytes, keyOffset) ? 1 : 0;
}

qsizetype CViewStyle::LoadSnapshot(CSnapshotKey key)
{
    const QByteArray* bytes = m_snapshots.Find(key);
    if (bytes == nullptr)
        return -1;
    return SetBuffer(*bytes);
}

void CViewStyle::CommitBuffer(CSnapshotKey key)
{
    // The exchange leaves m_buffer definitely empty, so the same elements are not held in both
    // places.
    if (!m_buffer.isEmpty())
        m_snapshots.Append(key, std::exchange(m_buffer, QByteArray()));
}

void CViewStyle::KeepPreservedAsSnapshot(CSnapshotKey key)
{
    if (!m_preserved.isEmpty())
        m_snapshots.Append(key, m_preserved);
}

void CViewStyle::CopyCommonFrom(const CViewStyle& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_pageLayoutName = other.m_pageLayoutName;
    m_description = other.m_description;
    m_projectSummary = other.m_projectSummary;
}

void CViewStyle::ResetCommon()
{
    m_name.clear();
    m_pageLayoutName.clear();
    m_description.clear();
    m_projectSummary = false;
    m_changed = false;
    FreeBuffer();
    FreePreservedBuffer();
}

void CViewStyle::StartDiffCaptures()
{
    m_capture.reset();
    m_capturedInElement = false;
}

void CViewStyle::CaptureDiffElement(CXmlReader& reader, QStringView name)
{
    // A capture still pending is taken before the next begins, so elements reach the buffer in the
    // order they were read.
    if (m_capture)
        TakeCapture();
    m_capture = std::make_unique<CDiffCapture>();
    m_capture->Begin(reader, name);
}

void CViewStyle::FinishDiffCaptures()
{
    if (m_capture)
        TakeCapture();
    m_capturedInElement = false;
}

void CViewStyle::TakeCapture()
{
    QByteArray bytes = m_capture->TakeBytes();
    m_capture.reset();
    // The first capture replaces whatever the buffer held before; later ones merge with offset 0,
    // so id 7 stays 7.
    if (m_capturedInElement)
        MergeItemDiffs(bytes, 0);
    else
        SetBuffer(std::move(bytes));
    m_capturedInElement = true;
}
