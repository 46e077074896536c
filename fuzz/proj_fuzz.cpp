#include "model/project/ProjectData.h"
#include "model/project/ProjectElementText.h"
#include "model/xml/ReadContext.h"
#include "platform/LocaleInfo.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include <QByteArray>
#include <QSet>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The project element of chart files: whatever the bytes, reading never
// leaves a model that breaks its own rules (row 0 the top task at level 0,
// each level at most one deeper than the one before, one record per task
// key and key 0 the top task's only, links between referable keys), a
// failure says why, and a project that was read writes a file that reads
// without a message into a project that writes the same bytes.
namespace {

void CheckModel(const CProjectData& project)
{
    if (project.GetTaskCount() < 1 || project.GetOutlineLevel(0) != 0)
        __builtin_trap();
    QSet<CTaskKey> keys;
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        const int level = project.GetOutlineLevel(i);
        if (i > 0 && (level < 1 || level > project.GetOutlineLevel(i - 1) + 1))
            __builtin_trap();
        const CTaskKey key = project.GetTaskUID(i);
        if (key.IsNone() || keys.contains(key) || (i > 0 && key == CTaskKey(0)))
            __builtin_trap();
        keys.insert(key);
    }
    for (const CTaskLink& link : project.Links().Links())
        if (!link.predecessor.IsReferable() || !link.successor.IsReferable() || link.predecessor == link.successor)
            __builtin_trap();
    const int current = project.GetCurrentRow();
    if (current < -1 || current >= project.GetTaskCount())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static const bool rooted = (SetRegistryRoot(folder.path()), true);
    static CFixedLocaleInfo usEnglish = CFixedLocaleInfo::UsEnglish();
    static CScopedLocaleInfo scope(usEnglish);
    (void)rooted;
    CRecordingUiServices ui; // the schedule's messages go nowhere
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    CProjectData project;
    CReadContext context;
    const bool parsed = ReadProjectElementText(project, bytes, context, QStringLiteral("f.vok"));
    if (parsed == context.HasErrors() || (!parsed && !context.FirstError().startsWith(QStringLiteral("f.vok: "))))
        __builtin_trap();
    CheckModel(project);
    // A chart linked to a plan is saved as a linked chart.
    const QByteArray written = WriteProjectElementText(project, project.IsLinked());
    if (!parsed)
        return 0;

    CProjectData again;
    CReadContext againContext;
    if (!ReadProjectElementText(again, written, againContext) || !againContext.Messages().empty())
        __builtin_trap();
    CheckModel(again);
    if (WriteProjectElementText(again, again.IsLinked()) != written)
        __builtin_trap();
    return 0;
}
