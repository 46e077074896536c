#pragma once

#include "document/ClipboardFormats.h"
#include "document/ProjectDocument.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"

#include <QBuffer>
#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <memory>

// "Task Data" of one task of that name, as a chart of another document
// renders it for a drag or the clipboard; empty when it could not be made.
inline std::unique_ptr<QMimeData> ForeignTaskData(const QString& name)
{
    CProjectDocument other;
    CProjectData& project = other.GetProject();
    project.RemoveAllTasks();
    project.AddTask(0, CTaskKey(0), 0);
    project.GetTask(project.AddTask(1, CTaskKey(301), 1))->SetText(FieldId::Name, name);
    QBuffer rendered;
    rendered.open(QIODevice::WriteOnly);
    auto data = std::make_unique<QMimeData>();
    if (other.CopyTasksAsText(rendered, {1}))
        data->setData(ClipboardFormatMime(EClipboardFormat::TaskData), rendered.data());
    return data;
}
