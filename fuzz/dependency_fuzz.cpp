#include "FuzzLocales.h"

#include "model/fields/FieldIds.h"
#include "model/format/DelimitedText.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "platform/RegistryStore.h"

#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Eight tasks in two projects, four with a link among them; the settings
// registry in a folder of its own.
CProjectData& Project()
{
    static QTemporaryDir folder;
    static const bool rooted = (SetRegistryRoot(folder.path()), true);
    static CScopedLocaleInfo scope(FuzzLocales()[0]);
    static std::unique_ptr<CProjectData> project;
    if (!project) {
        (void)rooted;
        project = std::make_unique<CProjectData>();
        project->AddSubproject(QStringLiteral("C:\\a.mpp"), QStringLiteral("a"), 0, 0);
        project->AddSubproject(QStringLiteral("C:\\b.mpp"), QStringLiteral("b"), 0x00400000, 0);
        for (int row = 1; row <= 8; ++row)
            project->AddTask(row,
                             CTaskKey::FromParts(row > 5 ? 0x00400000u : 0u, static_cast<std::uint32_t>(row)),
                             row == 1 || row == 6 ? 1 : 2);
    }
    return *project;
}

void ExpectSoundLinks(const CProjectData& project)
{
    std::vector<CTaskKey> looped;
    if (project.FindLinkLoop(looped))
        __builtin_trap();
    QSet<quint64> pairs;
    for (const CTaskLink& link : project.Links().Links()) {
        if (link.predecessor == link.successor || !link.predecessor.IsReferable() ||
            !link.successor.IsReferable())
            __builtin_trap();
        const quint64 pair = (quint64(link.predecessor.Value()) << 32) | link.successor.Value();
        if (pairs.contains(pair))
            __builtin_trap(); // a link made twice
        pairs.insert(pair);
    }
}

// The links' ends, types and lag amounts in a fixed order (a lag without
// amount is written without its unit, so the unit may change).
std::vector<CTaskLink> Ends(std::vector<CTaskLink> links)
{
    for (CTaskLink& link : links)
        link.lag = CPackedDuration::FromPacked(link.lag).Amount();
    std::sort(links.begin(), links.end(), [](const CTaskLink& a, const CTaskLink& b) {
        return std::tie(a.predecessor, a.successor, a.type) < std::tie(b.predecessor, b.successor, b.type);
    });
    return links;
}

} // namespace

// Delimited text lines and dependency texts typed by the user: a line splits
// back exactly from what the program writes, and a typed dependency text
// never leaves a loop, a self link or a doubled link behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (QChar separator : {QLatin1Char(','), QLatin1Char('\t'), QLatin1Char(';')}) {
        QStringList fields;
        SplitDelimitedLine(text, separator, QLatin1Char('"'), fields);
        QStringList again;
        SplitDelimitedLine(JoinDelimitedLine(fields, separator, QLatin1Char('"')), separator,
                           QLatin1Char('"'), again);
        if (again != fields)
            __builtin_trap();
    }

    CProjectData& project = Project();
    project.RemoveAllLinks();
    project.AddLink(CTaskKey(2), CTaskKey(3), LinkType::FinishToStart, 2);
    project.AddLink(CTaskKey(3), CTaskKey(4), LinkType::StartToStart, 2);
    project.AddLink(CTaskKey(0x00400007), CTaskKey(2), LinkType::FinishToFinish, 2);
    const int row = size > 0 ? 1 + data[0] % 8 : 3;
    const int fields[] = {FieldId::Predecessors, FieldId::Successors, FieldId::UniqueIdPredecessors,
                          FieldId::UniqueIdSuccessors};
    for (int field : fields) {
        const std::vector<CTaskLink> before = project.Links().Links();
        const FieldEditResult result = project.SetDependencyFieldFromText(row, field, text, true);
        if (result != FieldEditResult::Stored && project.Links().Links() != before)
            __builtin_trap(); // a refused text changed the links
        ExpectSoundLinks(project);
        // What the program writes reads back as the same links and the same
        // text: a typed lag is stored as it is shown.
        const QString written = project.FormatDependencyFieldAt(row, field, project.GetNumberFormat(), true);
        const std::vector<CTaskLink> links = Ends(project.Links().Links());
        project.SetDependencyFieldFromText(row, field, QString(), true);
        project.SetDependencyFieldFromText(row, field, written, true);
        if (Ends(project.Links().Links()) != links ||
            project.FormatDependencyFieldAt(row, field, project.GetNumberFormat(), true) != written)
            __builtin_trap();
    }
    return 0;
}
