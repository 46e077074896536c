#pragma once

#include "platform/CmdTarget.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <map>

class CDocument;
class CMDIChildWnd;
class CView;
class QAction;
class QMdiArea;

// The program's main window: document frames in a work area, and the
// commands of menus and toolbars.
//
// Every command has a number. A QAction registered for it runs the command
// along the command chain (active view, its document, active child frame,
// this frame, the application) and the first handler wins. The actions'
// states (enabled, checked, text) come from the update handlers along the
// same chain, refreshed while the program is idle, before a menu opens and
// after every command.
class CMDIFrameWnd : public QMainWindow, public CCmdTarget
{
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    QMdiArea* MdiArea() const { return m_mdiArea; } // owned through the Qt parent chain
    void AddChildFrame(CMDIChildWnd* frame);        // the work area takes the frame
    CMDIChildWnd* MDIGetActive() const;
    CView* GetActiveView() const;
    CDocument* GetActiveDocument() const;

    // The targets a command visits, first asked first.
    CommandChain GetCommandChain() const;
    // Runs a command now; false when no target handles it.
    bool ExecuteCommand(int id);
    // Runs a command once the current event has been handled.
    void PostCommand(int id);

    // Lets the action run command id and take its state from the chain.
    void RegisterCommandAction(int id, QAction* action);
    QAction* CommandAction(int id) const;
    // Refreshes every registered action.
    void UpdateCommandUI();

    // The caption ("Tessival"); a maximised document window adds
    // " - [<its title>]".
    void SetBaseTitle(const QString& title);
    const QString& BaseTitle() const { return m_baseTitle; }

protected:
    // Runs on every idle tick; overrides add their own idle work.
    virtual void OnIdle();
    // Before the frame closes, after every document agreed to close.
    virtual void OnClosing() {}
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* m_mdiArea;              // owned through the Qt parent chain
    std::map<int, QAction*> m_actions; // not owned: the actions' Qt parents own them
    QTimer m_idleTimer;
    QString m_baseTitle;
};
