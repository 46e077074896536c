#pragma once

#include "model/project/PlanVersion.h"
#include "model/project/TaskKey.h"

class QString;

// What a linked plan tells when the chart's links are built again from its
// tasks' fetched texts: its Microsoft Project's version (from 2000 on,
// subproject levels apply) and the whole link texts of a task whose fetched
// texts were cut short with "..". The link's open plan answers.
class CPlanLinkTexts
{
public:
    virtual ~CPlanLinkTexts() = default;
    // The version of the Microsoft Project serving the plan; the model
    // changes behaviour before 98, from 2000 and from 2003.
    virtual PlanVersion Version() const = 0;
    // The full "Unique ID Predecessors" and "Unique ID Successors" texts
    // of the plan's task with the key; false when the plan has no such
    // task.
    virtual bool GetProjectTaskLinkTexts(CTaskKey key, QString& predecessors, QString& successors) = 0;
};
