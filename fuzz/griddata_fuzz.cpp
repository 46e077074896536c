#include "FuzzStyleSupport.h"

#include "document/GridData.h"
#include "platform/UiServices.h"
#include "styles/GridStyle.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// "Grid Data" pasted into the boxes dialog: whatever the bytes, a paste
// either leaves the grid as it was or gives a consistent grid within the
// caps, which copies and pastes again as itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzStyleLocale locale;
    CRecordingUiServices ui;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    CGridStyle grid;
    grid.SetSize(2, 2);
    const CGridStyle before = grid;
    if (!ReadGridData(bytes, grid)) {
        if (!grid.IsEqual(before))
            __builtin_trap();
        return 0;
    }
    if (!grid.IsConsistent() || grid.GetRows() < 1 || grid.GetColumns() < 1 ||
        grid.GetRows() > kMaxGridDataRows || grid.GetColumns() > kMaxGridDataColumns)
        __builtin_trap();
    const QByteArray copied = WriteGridData(grid);
    CGridStyle again;
    if (!ReadGridData(copied, again) || !again.IsEqual(grid) || WriteGridData(again) != copied)
        __builtin_trap();
    if (!ui.messages.empty())
        __builtin_trap(); // pasting never speaks
    return 0;
}
