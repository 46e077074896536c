#pragma once

#include <memory>

// The small command dialogs of the views, installed for the libraries that
// ask for them: Go To and Zoom of the box charts, Trace and Task Dependency
// of the network chart, the Planning Wizard of the delete commands and
// Column Definition of the task sheet. Made once by the program's
// services; going, it puts back what was in force before.
class CCommandDialogServices
{
public:
    CCommandDialogServices();
    ~CCommandDialogServices();
    CCommandDialogServices(const CCommandDialogServices&) = delete;
    CCommandDialogServices& operator=(const CCommandDialogServices&) = delete;

private:
    class CImpl;
    std::unique_ptr<CImpl> m_impl;
};
