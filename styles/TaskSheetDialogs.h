#pragma once

#include "styles/SheetCellStyle.h"
#include "styles/SheetColumns.h"

#include "model/fields/BoxStyles.h"

#include <QStringList>

#include <array>


// The dialogs behind the task sheet style's two format commands. The
// application shell implements them and installs one instance; without one
// the commands do nothing (they answer 0, as for Cancel).
class CTaskSheetDialogs
{
public:
    using TextStyles = std::array<CSheetCellStyle, BoxStyle::kCount>;

    virtual ~CTaskSheetDialogs() = default;

    // The column definition dialog on a copy of the column; automaticWidth
    // comes back set when the user chose to fit the width to the content.
    // True on OK.
    virtual bool EditColumn(SSheetColumn& column, bool& automaticWidth) = 0;
    // The text styles dialog: the policy, the 37 styles and their titles.
    // True on OK.
    virtual bool EditTextStyles(int& policy, TextStyles& styles, const QStringList& titles) = 0;

protected:
    CTaskSheetDialogs() = default;
};

// The installed dialogs (not owned; null: none). The shell installs them
// at start-up and removes them before it ends.
CTaskSheetDialogs* GetTaskSheetDialogs();
void SetTaskSheetDialogs(CTaskSheetDialogs* dialogs);
