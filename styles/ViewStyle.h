#pragma once

#include "styles/DiffElements.h"
#include "styles/GridContent.h"
#include "styles/SnapshotTable.h"

#include "model/project/TaskKey.h"
#include "model/xml/XmlHandler.h"
#include "platform/RuntimeClass.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CDiffCapture;
class CMemoryXmlWriter;
class CXmlReader;
class CXmlWriter;

// The stored look of one named view, the base of the tree chart, network
// chart and task sheet kinds. Besides the settings every view shares, it
// keeps the formats the user gave single boxes as a difference text (the
// current buffer):
//
//     <vok_diff>
//         <treediff id="7"><border bkcolor="red"/></treediff>
//     </vok_diff>
//
// and further texts of the same shape: snapshots under the keys of undoable
// actions (deleting task 7 moves its element into a snapshot; Undo merges
// it back), and a preserved buffer that carries formats across a re-import
// of tasks. The chart views write their box differences into the current
// buffer before they save, store a snapshot or leave the view, and apply it
// after a rebuild.
//
// A buffer always ends with the root's end tag and one line feed; an empty
// buffer means no differences. A text that does not parse is never taken
// for whole: the operations that meet one change nothing and say so.
class CViewStyle : public CObject, public CXmlHandler
{
public:
    ~CViewStyle() override;
    CViewStyle& operator=(const CViewStyle&) = delete;

    // --- What each kind tells ---------------------------------------------
    // The run-time class of the view that shows the style; null while that
    // view's library has not registered it.
    virtual const CRuntimeClass* GetViewClass() const = 0;
    virtual QStringView GetDiffElementName() const = 0;     // "vok_diff"
    virtual QStringView GetItemDiffElementName() const = 0; // "treediff"
    virtual QStringView GetIdAttributeName() const = 0;     // "id"
    // The menu resource of the frame while the view is shown.
    virtual int GetMenuId() const = 0;
    // The defaults of a new view, its boxes showing `content` (a task
    // sheet has none).
    virtual void ResetToDefaults(GridContent content) = 0;
    virtual void UpdateDerivedData() = 0;
    // Adds the field ids the view shows.
    virtual void CollectUsedFields(std::vector<int>& fields) const = 0;
    virtual bool WriteXml(CXmlWriter& writer, QStringView name, bool includeDifferences,
                          bool allAttributes) const = 0;
    // Copies the settings of another style of the same kind (not the
    // buffers or snapshots); nothing for itself or another kind.
    virtual void CopyFrom(const CViewStyle& other) = 0;
    void Assign(const CViewStyle& other) { CopyFrom(other); }
    virtual void SetDefaults() = 0;

    CDiffNames DiffNames() const;

    // --- Settings -----------------------------------------------------------
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& GetPageLayoutName() const { return m_pageLayoutName; }
    void SetPageLayoutName(const QString& name) { m_pageLayoutName = name; }
    const QString& GetDescription() const { return m_description; }
    void SetDescription(const QString& text) { m_description = text; }
    // The project's top task shows as the top box or row.
    bool GetProjectSummary() const { return m_projectSummary; }
    void SetProjectSummary(bool shown) { m_projectSummary = shown; }
    // Changed by the user since the document last cleared the flags.
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // --- Buffers ------------------------------------------------------------
    const QByteArray& GetBuffer() const { return m_buffer; }
    // Takes the bytes as the current buffer; returns their length.
    qsizetype SetBuffer(QByteArray bytes);
    void FreeBuffer() { m_buffer.clear(); }
    // The current buffer's bytes unchanged (inside the view element).
    bool WriteBuffer(CXmlWriter& writer) const;
    const QByteArray& GetPreservedBuffer() const { return m_preserved; }
    qsizetype SetPreservedBuffer(QByteArray bytes);
    void FreePreservedBuffer() { m_preserved.clear(); }

    // --- Difference operations (key lists pair entry by entry) ---------------
    // Adds the item elements of a difference text, their ids moved by the
    // offset (0: the ids are task keys and stay), to the current buffer.
    // Nothing to merge is success; false, nothing changed, when the text or
    // the current buffer does not parse.
    bool MergeItemDiffs(QByteArrayView bytes, std::uint32_t keyOffset);
    // Moves the item elements of the keys out of the current buffer into
    // the writer, as one difference element, each under its new key.
    bool ExtractItemDiffs(CXmlWriter& writer, std::span<const CTaskKey> keys,
                          std::span<const CTaskKey> newKeys);
    // Adds a copy of each listed key's item element under its new key.
    bool CopyItemDiffs(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys);
    // Gives each listed key's item element its new key.
    bool RenumberItemDiffs(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys);
    // The preserved buffer becomes a copy of the listed keys' item elements
    // under their new keys; the current buffer stays.
    bool PreserveItemDiffs(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys);
    bool RestorePreservedItemDiffs(std::uint32_t keyOffset) { return MergeItemDiffs(m_preserved, keyOffset); }
    // Adds the ids of the current buffer's item elements that keys lacks
    // (nothing when the buffer does not parse).
    bool CollectItemDiffKeys(std::vector<CTaskKey>& keys) const;

    // --- Snapshots ------------------------------------------------------------
    // Replaces the snapshot under the key with the listed keys' item
    // elements, which leave the current buffer. With an empty current
    // buffer the key is only removed.
    bool StoreSnapshot(CSnapshotKey key, std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys);
    // The listed keys' item elements leave the current buffer.
    bool RefreshBuffer(std::span<const CTaskKey> keys);
    // Merges the snapshot under the key: -1 when there is none, 0 when it
    // (or the current buffer) does not parse, 1 when merged.
    int ApplySnapshot(CSnapshotKey key, std::uint32_t keyOffset);
    // A copy of the snapshot becomes the current buffer: its length, or -1
    // when there is none.
    qsizetype LoadSnapshot(CSnapshotKey key);
    // The current buffer moves under the key and the current buffer is empty.
    void CommitBuffer(CSnapshotKey key);
    // A copy of the preserved buffer goes under the key.
    void KeepPreservedAsSnapshot(CSnapshotKey key);
    void RemoveSnapshot(CSnapshotKey key) { m_snapshots.Remove(key); }
    void RemoveAllSnapshots() { m_snapshots.Clear(); }
    const CSnapshotTable& Snapshots() const { return m_snapshots; }

protected:
    CViewStyle();
    // The kinds' copies start empty and copy through CopyFrom.
    CViewStyle(const CViewStyle& other);

    // For the kinds' CopyFrom: name, page layout, description and project summary.
    void CopyCommonFrom(const CViewStyle& other);
    // For the kinds' SetDefaults: empty settings and buffers. Snapshots
    // stay: they belong to the actions that stored them.
    void ResetCommon();

    // Reading the kind's view element: StartDiffCaptures at its start tag,
    // CaptureDiffElement at the start tag of the difference element,
    // FinishDiffCaptures at the view's end tag. The first difference element
    // becomes the current buffer; a second one in the same view element is
    // merged into it, so no box format of either is lost.
    void StartDiffCaptures();
    void CaptureDiffElement(CXmlReader& reader, QStringView name);
    void FinishDiffCaptures();
    // What else a kind keeps by task key (a network chart's box cells)
    // takes the tasks' new keys with their boxes' formats.
    virtual void RenumberTaskKeys(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys);

private:
    // The current buffer up to its root's end tag, ready for more item elements.
    bool OpenBuffer(QByteArray& out) const;
    // The current buffer parsed by a handler that writes into out; what it
    // wrote becomes the current buffer when the parse succeeds.
    bool RewriteBuffer(CMemoryXmlWriter& out, CXmlHandler& handler);
    void TakeCapture();

    bool m_projectSummary = false;
    bool m_changed = false;
    QString m_name;
    QString m_pageLayoutName;
    QByteArray m_buffer;
    QByteArray m_preserved;
    CSnapshotTable m_snapshots;
    QString m_description;
    std::unique_ptr<CDiffCapture> m_capture; // owned; while a difference element is read
    bool m_capturedInElement = false;        // the view element being read had one already
};
