#pragma once

#include "charts/lumtreeview/CustomBoxSettings.h"
#include "dialogs/base/DataDialog.h"
#include "styles/BorderStyle.h"

#include <memory>
#include <optional>

class CBorderValueControls;
class CMixedCheck;
class QPushButton;

// "Custom Box Settings": the border and size flags the selected boxes of
// a chart share. Values the boxes differ in show mixed and stay as each
// box has them; "Reset" ends the dialog as OK with the reset flag, which
// gives the boxes their view style's sizes and borders again.
class CCustomBoxDlg : public CDataDialog
{
public:
    explicit CCustomBoxDlg(QWidget* parent = nullptr);
    ~CCustomBoxDlg() override;

    SCustomBoxSettings m_settings;

    CBorderValueControls& Values() { return *m_controls; }
    CMixedCheck* WidthCheck() const { return m_width; }
    CMixedCheck* HeightCheck() const { return m_height; }
    QPushButton* ResetButton() const { return m_reset; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    std::unique_ptr<CBorderValueControls> m_controls;
    CMixedCheck* m_width; // children
    CMixedCheck* m_height;
    QPushButton* m_reset;
};

// "Border": one border record, as the page layouts use it. With a default
// record "Reset" loads the default's values without closing; without one
// it is not shown.
class CBorderDialog : public CDataDialog
{
public:
    CBorderDialog(const CBorderStyle& border, std::optional<CBorderStyle> defaults,
                  QWidget* parent = nullptr);
    ~CBorderDialog() override;

    // After OK: the border with the dialog's values.
    const CBorderStyle& Border() const { return m_border; }
    CBorderValueControls& Values() { return *m_controls; }
    QPushButton* ResetButton() const { return m_reset; }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CBorderStyle m_border;
    std::optional<CBorderStyle> m_defaults;
    std::unique_ptr<CBorderValueControls> m_controls;
    QPushButton* m_reset; // child
};
