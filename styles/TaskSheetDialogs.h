#pragma once

#include "styles/SheetCellStyle.h"
#include "styles/SheetColumns.h"

#include "model/fields/BoxStyles.h"

#include <QStringList>

#include <array>

// The dialogs behind the task sheet style's two format commands. The
// application shell implements them and installs one instance; without one
// the commands say so and do nothing (they answer 0, as for Cancel).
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

// The installed dialogs; never null: until the shell installs its own, a
// stand-in says that each dialog is not available and answers false.
CTaskSheetDialogs& TaskSheetDialogs();
// Installs dialogs (not owned), or the stand-in with nullptr.
[[nodiscard]] CTaskSheetDialogs* SetTaskSheetDialogs(CTaskSheetDialogs* dialogs);
