#pragma once

#include "msproject/link/MSProjectApp.h"

#include <QString>
#include <QStringList>

#include <functional>

// The save-file dialog of a chart's transfer to a new plan: title, one file
// type per version ("Microsoft Project 2003|*.mpp|"), the type selected at
// first and the default extension. It answers false when cancelled, else
// the chosen path and the position of the chosen file type. The program
// installs its file dialog (starting in its document folder); without one
// the transfer is cancelled.
struct SPlanFileRequest
{
    QString title;
    QStringList fileTypes;
    int selectedType = 0;
    QString defaultExtension;
};
using PlanFileDialog = std::function<bool(const SPlanFileRequest& request, QString& path, int& chosenType)>;
void SetPlanFileDialog(PlanFileDialog dialog);

// Asks whether to move a chart into a new Microsoft Project plan and where
// to save it. planPath holds the chart's link path (empty when the chart
// is self-contained) and receives the chosen path. The version of the
// chosen file type, or why none was chosen (cancelled, none installed).
SVersionChoice TransferChart(QString& planPath);
