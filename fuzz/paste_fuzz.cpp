#include "FuzzLocales.h"

#include "model/project/ProjectData.h"
#include "platform/RegistryStore.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// A chart of five tasks (levels 1, 2, 2, 1, 2) and one link, two of them
// from a subproject, built again for every input.
void BuildChart(CProjectData& project)
{
    project.RemoveAllLinks();
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(0), 0);
    const int levels[] = {1, 2, 2, 1, 2};
    int ownId = 1, otherId = 1;
    for (int row = 1; row <= 5; ++row) {
        const bool other = row >= 4;
        const CTaskKey key = CTaskKey::FromParts(other ? 0x00400000u : 0u, static_cast<std::uint32_t>(row));
        project.AddTask(other ? otherId++ : ownId++, key, levels[row - 1]);
    }
    project.SetNextTaskId(6);
    project.AddLink(CTaskKey(1), CTaskKey(2), LinkType::FinishToStart, 2);
}

// Levels, keys, IDs per project part and links as every edit leaves them.
void ExpectSoundChart(const CProjectData& project)
{
    if (!project.CheckOutlineLevels() || project.GetTaskUID(0) != CTaskKey(0))
        __builtin_trap();
    QSet<CTaskKey> keys;
    QHash<std::uint32_t, int> lastId;
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        const CTaskKey key = project.GetTaskUID(i);
        if (keys.contains(key) || project.FindTaskIndex(key) != i)
            __builtin_trap();
        keys.insert(key);
        const auto last = lastId.constFind(key.ProjectPart());
        if (last != lastId.constEnd() && project.GetTaskID(i) != *last + 1)
            __builtin_trap(); // IDs must run on within a project part
        lastId.insert(key.ProjectPart(), project.GetTaskID(i));
    }
    for (const CTaskLink& link : project.Links().Links())
        if (link.predecessor == link.successor || !project.FindTaskByUID(link.predecessor) ||
            !project.FindTaskByUID(link.successor))
            __builtin_trap();
}

} // namespace

// Pasted task text (the clipboard's tab-separated rows, or any text): every
// placement mode leaves a sound outline, numbering and links, or pastes
// nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static const bool rooted = (SetRegistryRoot(folder.path()), true);
    static CScopedLocaleInfo scope(FuzzLocales()[0]);
    static CProjectData project;
    (void)rooted;
    if (size < 2)
        return 0;
    constexpr InsertRelation kRelations[] = {InsertRelation::At, InsertRelation::Before,
                                             InsertRelation::AfterSubtree, InsertRelation::AsParent,
                                             InsertRelation::AsFirstChild};
    const InsertRelation mode = kRelations[data[0] % 5];
    const int index = data[1] % 8;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    for (bool fileSettings : {false, true}) {
        BuildChart(project);
        const int before = project.GetTaskCount();
        const int first = project.PasteTasks(text, mode, index, fileSettings);
        if ((first < 0) != (project.GetTaskCount() == before))
            __builtin_trap(); // -1 exactly when nothing was pasted
        ExpectSoundChart(project);
        project.CalculateSchedule(false);
        ExpectSoundChart(project);
    }
    return 0;
}
