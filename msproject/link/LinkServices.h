#pragma once

#include "platform/automation/Dispatch.h"

#include <QString>

#include <vector>

class CDocumentLink;
class CLinkedEdits;
class CMSProjectLink;
class CProjectData;

// The Microsoft Project link as the project model's link, as the
// document's and as the coordinator of linked edits (all answer through the
// automation layer, so whatever serves Microsoft Project there answers
// them). The program installs all three.
CMSProjectLink& MSProjectModelLink();
CDocumentLink& MSProjectDocumentLink();
CLinkedEdits& MSProjectLinkedEdits();

// Opens a data source as the model's data: the active plan for the bare
// link prefix, a plan (a plan file name, a link path with a project name,
// or any path when a version is given), else a delimited text or MPX file.
// False after telling the user why.
// A plan's Microsoft Project comes back in application when asked for.
bool OpenDataSource(CProjectData& model, const QString& path, const QString& versionName,
                    const QString& subName, DispatchPtr* application = nullptr);

// The fields the chart's views show become the fields fetched with every
// task, without those every fetch reads anyway.
void SetChangedFields(CProjectData& model, const std::vector<int>& fields);
