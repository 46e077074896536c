#pragma once

#include "bench/ProgramBenchmarkMain.h"
#include "platform/ProgramHeap.h"

#include <QApplication>

// The main of a benchmark that needs widgets: one QApplication for the
// whole run, on the offscreen platform unless one is chosen, and the
// program's own heap settings, so that memory and time are the program's.
inline int RunGuiBenchmarks(int argc, char** argv)
{
    SetProgramHeapSettings();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunSpecifiedBenchmarks(argc, argv);
}
