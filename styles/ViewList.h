#pragma once

#include "styles/SnapshotKey.h"

#include "model/project/TaskKey.h"
#include "model/xml/XmlHandler.h"
#include "platform/RuntimeClass.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CViewStyle;
class CXmlReader;
class CXmlWriter;

// The work-breakdown view the program ships beside itself ("Work
// Breakdown.vov"): new charts open on it unless the "NewView" setting
// names another view.
inline constexpr QStringView kShippedBreakdownView = u"Work Breakdown";

// The named views of one document, in the order they were added, and the
// name of the view the document shows. Every chart and sheet view finds
// its style here by that name:
//
//     <views current="Plan" current_vok="Plan" mode="page">
//         <vok_view id="Plan" .../>
//         <nd_view id="Network" .../>
//     </views>
//
// Names are unique in the list and compared exactly ("plan" is not
// "Plan"); a name that arrives taken gets a number ("Plan 1"). While a
// document is open the list holds a tree-chart view and the current name
// names one.
//
// View files (".vov") hold one view each, written without its name: the
// file's title names the view when it is imported.
class CViewList : public CObject, public CXmlHandler
{
public:
    // The display mode of the chart views; the words of "mode".
    enum Mode { Normal, Page, Online };
    // The kinds AddNewView makes; any other number is a tree chart.
    enum Kind { TreeChart, NetworkChart, TaskSheet };
    static const CRuntimeClass kRuntimeClass;

    CViewList();
    ~CViewList() override;
    CViewList(const CViewList&) = delete;
    CViewList& operator=(const CViewList&) = delete;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // --- The list ---------------------------------------------------------------
    int GetCount() const { return static_cast<int>(m_views.size()); }
    // The view at an index; null outside the list.
    CViewStyle* GetAt(int index) const;
    // Takes the view; returns its index.
    int Add(std::unique_ptr<CViewStyle> view);
    // Take a view out and hand it to the caller; null when the index or the
    // view is not in the list.
    std::unique_ptr<CViewStyle> RemoveAt(int index);
    std::unique_ptr<CViewStyle> Remove(const CViewStyle* view);
    // Destroys every view and empties the current, tree-chart and network
    // names (the task sheet's stays).
    void RemoveAll();

    // -1 when no view has exactly that name.
    int FindView(QStringView name) const;
    int IndexOf(const CViewStyle* view) const;
    CViewStyle* FindViewByName(QStringView name) const;
    // The named view, else the first one; null only for an empty list.
    CViewStyle* GetView(QStringView name) const;
    CViewStyle* GetCurrentView() const { return FindViewByName(m_current); }

    // --- Names and mode ---------------------------------------------------------
    const QString& GetCurrentViewName() const { return m_current; }
    void SetCurrentViewName(const QString& name) { m_current = name; }
    const QString& GetCurrentTreeViewName() const { return m_currentTree; }
    const QString& GetCurrentNetworkViewName() const { return m_currentNetwork; }
    void SetCurrentNetworkViewName(const QString& name) { m_currentNetwork = name; }
    // Read from files, never written back.
    const QString& GetCurrentTaskSheetViewName() const { return m_currentTaskSheet; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }

    // base when no other view has it ("View" for a blank base), else the
    // first free "base 1", "base 2", ... The view at ownIndex (-1: none)
    // does not count.
    QString MakeUniqueName(const QString& base, int ownIndex) const;

    // --- Making views -------------------------------------------------------------
    // A new view of a kind with its defaults, named "View" made unique.
    CViewStyle& AddNewView(int kind);
    // A copy of a view of any kind, named "Copy of <name>" made unique;
    // null (nothing added) for a kind that cannot be created by class name.
    CViewStyle* CopyView(const CViewStyle& view);
    // The tree-chart view "Default" (made unique), which becomes current.
    CViewStyle& AddDefaultTreeView();
    // The task sheet view "Task Sheet" (made unique) with the columns a
    // plan is typed into: ID, Name, Duration, Start, Finish, Predecessors
    // and Total Slack; the current view stays.
    CViewStyle& AddDefaultTaskSheetView();
    // Whether the list holds a view of the task sheet's kind.
    bool HasTaskSheetView() const;
    // False, nothing changed, for a blank name or one another view has.
    // The current name follows the view. The caller sets the changed flag.
    bool RenameView(CViewStyle& view, const QString& newName);
    // Makes a tree-chart view current: the current one, else the one named
    // createView, else the first. Returns the index of the first tree-chart
    // view, -1 (nothing changed) when there is none.
    int EnsureCurrentTreeView(const QString& createView);
    static bool IsTreeChartViewStyle(const CViewStyle* view);
    static bool IsNetworkViewStyle(const CViewStyle* view);

    // --- The "views" element (ViewListXml.cpp) -----------------------------------------
    // The tree-chart name becomes the current name first.
    bool WriteXml(CXmlWriter& writer, bool includeDifferences, bool allAttributes);
    // Views read are added to those in the list.
    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

    // --- View files (ViewFiles.cpp) -------------------------------------------------------
    // The "Import Views" dialog; each chosen file is imported and made
    // current. False when the dialog was cancelled.
    bool ImportViews();
    // Imports the folder's files that match the pattern, in name order;
    // skipExisting: leaves out files whose title a view already has, and
    // makes none current. Returns the number imported.
    int LoadViewFolder(const QString& folder, const QString& pattern, bool skipExisting);
    // The file's last view is named after the file's title. False, the
    // list as it was and the user told why, when the file does not read or
    // holds no view.
    bool ImportViewFile(const QString& path, bool makeCurrent);
    // The same for the bytes of a file of that name.
    bool ImportViewBytes(QByteArrayView bytes, const QString& fileName, bool makeCurrent);
    // The "Export View" dialog, then the file; a view exported into the
    // views-and-layouts folder also joins the list under the file's title.
    // False when nothing was written.
    bool ExportView(const CViewStyle& view);
    // The view without its name, buffer and default values. False, reported,
    // when nothing was written; a file that was there stays whole then.
    bool WriteViewFile(const QString& path, const CViewStyle& view);
    // What a view file of the view holds.
    static QByteArray ViewFileBytes(const CViewStyle& view);

    // --- Every view at once --------------------------------------------------------------
    void ClearChangedFlags();
    void SetProjectSummaryOfAll(bool shown);
    // Views printing with oldName take newName and count as changed.
    void RenamePageLayout(const QString& oldName, const QString& newName);
    // Each view's page layout name becomes what the page-layout list finds for it.
    void ResolvePageLayouts(const std::function<QString(const QString&)>& findLayout);
    void CollectUsedFieldsOfAll(std::vector<int>& fields) const;
    void CollectItemDiffKeysOfAll(std::vector<CTaskKey>& keys) const;
    // The snapshot and difference operations of each view; false when one
    // of them failed (the others are done all the same).
    bool StoreSnapshotInAll(CSnapshotKey key, std::span<const CTaskKey> keys,
                            std::span<const CTaskKey> newKeys);
    bool ApplySnapshotToAll(CSnapshotKey key, std::uint32_t keyOffset);
    void RemoveSnapshotFromAll(CSnapshotKey key);
    bool RefreshBufferOfAll(std::span<const CTaskKey> keys);
    void KeepPreservedAsSnapshotInAll(CSnapshotKey key);
    bool CopyItemDiffsInAll(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys);
    bool RenumberItemDiffsInAll(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys);
    bool PreserveItemDiffsInAll(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys);
    bool RestorePreservedInAll(std::uint32_t keyOffset);
    void FreePreservedOfAll();

    // Shows the current view's kind in the active frame (through the
    // shell); false when it did not replace the frame's view.
    bool ShowCurrentView();

private:
    // Reads views through a parse; the list as it was when it fails or adds none.
    bool ImportParsed(const QString& fileName, bool makeCurrent,
                      const std::function<bool(CXmlReader&)>& parse);
    bool AllOf(const std::function<bool(CViewStyle&)>& operation);
    void ForEach(const std::function<void(CViewStyle&)>& operation) const;

    std::vector<std::unique_ptr<CViewStyle>> m_views; // owned, in the order added
    QString m_current;
    QString m_currentTree;
    QString m_currentNetwork;
    QString m_currentTaskSheet;
    int m_mode = Normal;
    int m_readDepth = -1; // of the "views" element while this handler reads it
};
