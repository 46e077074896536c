#pragma once

#include "model/project/InsertRelation.h"
#include "model/project/PlanLinkTexts.h"
#include "model/project/PlanVersion.h"
#include "model/project/TaskKey.h"

#include <QChar>
#include <QString>

#include <memory>
#include <vector>

class CCurrencyFormat;
class CDateTimeFormat;
class CNumberFormat;
class CProjectData;
class CReadContext;
class CTaskFieldValues;

// The value formats a text from the chart is read in: the program's fixed
// file formats for rows it copied itself, else the user's own.
struct SPasteFormats
{
    const CNumberFormat& number;
    const CCurrencyFormat& currency;
    const CDateTimeFormat& date;
    QChar listSeparator;
};

// Where new or moved rows go in a plan, as the project model works it out
// (CProjectData::GetInsertPosition): before the plan's row (a task's ID; 0
// after the last task), at the outline level the relation gives relative
// to the plan's task target (0 is the plan's summary row): before and after
// the subtree its level, as parent its level with the target put one level
// deeper under the first new row, as first child one level deeper, at the
// row its level or the deeper level of the row above the place.
struct SPlanPlace
{
    int row = 0;
    InsertRelation relation = InsertRelation::Before;
    CTaskKey target = CTaskKey(0);
};

// What the link's coordinator and services ask of Microsoft Project: the
// link (msproject/link/) drives Microsoft Project through automation and
// installs its implementation at start-up; tests install their own. Until
// one is installed the stand-in answers honestly: opening a plan fails with
// a notice that the link is not available, and plan versions are unknown
// (0). The link shows nothing itself: the link's server calls the model
// where no dialog may appear.
class CMSProjectLink
{
public:
    // One open plan: the application object with its version index and the
    // plan's project object. Closing it (destroying the object) releases
    // both, as every linked operation does when it ends. The model rebuilds
    // links from it as from any CPlanLinkTexts.
    class CPlan : public CPlanLinkTexts
    {
    public:
        // What the plan tells of one task as the other end of a link: its
        // "Critical" flag, a requested field's text as the plan shows it,
        // its "ID", its "VOK" code (empty when it has none), its "Outline
        // Number" and its "Name".
        struct SLinkEnd
        {
            bool critical = false;
            QString fieldText;
            int id = -1;
            QString vokCode;
            QString outlineNumber;
            QString name;
        };

        // The plan works for a while: the user sees the wait cursor, and
        // the status text when one is given, until the plan is closed.
        virtual void BeginWork(const QString& statusText) { (void)statusText; }
        // Writes a field's text into the plan's task with the key; false when
        // there is no such task or the plan refused the value.
        virtual bool SetTaskFieldByKey(CTaskKey key, int field, const QString& text) = 0;
        // Writes a value as the chart shows it (in the formats given) into
        // the plan's task with the key, as the field's kind of value (a
        // currency, a date, a number); false when there is no such task or
        // the plan refused the value.
        virtual bool SetTaskFieldValue(CTaskKey key, int field, const QString& text,
                                       const SPasteFormats& formats)
        {
            (void)formats;
            return SetTaskFieldByKey(key, field, text);
        }
        // The field's text as the plan shows it; empty when there is no such
        // task.
        virtual QString GetTaskFieldTextByKey(CTaskKey key, int field) = 0;
        // The plan's task with the key as a link end; field < 0 asks for no
        // field text. False when the plan has no such task.
        virtual bool ReadLinkEnd(CTaskKey key, int field, SLinkEnd& end)
        {
            (void)key, (void)field, (void)end;
            return false;
        }
        // Reads the fields of the plan's task with the key into record, each
        // by its kind in model's formats; false when there is no such task.
        virtual bool ReadTaskFields(CTaskKey key, CProjectData& model, CTaskFieldValues& record,
                                    const std::vector<int>& fields)
        {
            (void)key, (void)model, (void)record, (void)fields;
            return false;
        }
        // Writes the model's project-level values (summary texts,
        // conversion factors, default times, currency, critical-path
        // settings, project start or finish) into the plan; false when
        // nothing could be written.
        virtual bool WriteProjectFields(const CProjectData& model)
        {
            (void)model;
            return false;
        }
        // The plan's row of its task with the key (the task's ID); -1 when
        // there is no such task.
        virtual int PlanRowOfKey(CTaskKey key);
        // Inserts a new task at the place, with room for a predecessor when
        // asked; the new task's key, and its ID in id, or key 0 when nothing
        // was inserted. A plan that cannot insert inserts nothing.
        virtual CTaskKey InsertNewTask(const SPlanPlace& place, bool withPredecessor, int& id)
        {
            (void)place, (void)withPredecessor;
            id = -1;
            return CTaskKey(0);
        }
        // Pastes tab-separated task rows, read in the formats given, into
        // the plan at the place; the key of the first pasted task, or 0
        // when nothing was pasted.
        virtual CTaskKey PasteTasks(const QString& text, const SPlanPlace& place,
                                    const SPasteFormats& formats)
        {
            (void)text, (void)place, (void)formats;
            return CTaskKey(0);
        }
        // Cuts or copies the plan's tasks with the keys (a subtree starting
        // at rowKey) to the plan's clipboard, filling positions with each
        // task's row relative to the first; the plan's result, 0 when
        // nothing was done.
        virtual int CutOrCopyTasks(CTaskKey rowKey, bool copy, const std::vector<CTaskKey>& keys,
                                   std::vector<int>& positions)
        {
            (void)rowKey, (void)copy, (void)keys;
            positions.clear();
            return 0;
        }
        // Pastes the rows cut or copied before at the place, the block's
        // top at the place's level; the pasted task's key, or 0 when
        // nothing was pasted. newKeys receives the keys the plan gave the
        // pasted tasks, in order.
        virtual CTaskKey PasteCutTasks(const SPlanPlace& place, const std::vector<CTaskKey>& keys,
                                       std::vector<CTaskKey>& newKeys)
        {
            (void)place, (void)keys;
            newKeys.clear();
            return CTaskKey(0);
        }
        // Indents (one level deeper) or outdents the plan's task with the
        // key; false when nothing changed.
        virtual bool IndentTask(CTaskKey key, bool indent)
        {
            (void)key, (void)indent;
            return false;
        }
        // The plan's resources by unique id: a new resource's unique id (0
        // when none was made); an update leaves empty texts as they are.
        virtual int AddResource(const QString& name, const QString& initials, const QString& group)
        {
            (void)name, (void)initials, (void)group;
            return 0;
        }
        virtual bool UpdateResource(int uid, const QString& name, const QString& initials,
                                    const QString& group)
        {
            (void)uid, (void)name, (void)initials, (void)group;
            return false;
        }
        virtual bool DeleteResource(int uid)
        {
            (void)uid;
            return false;
        }
        // Fetching into the model. The plan's tasks into a model that holds
        // only its top task (IDs, keys, levels and the exchanged fields);
        // false when they could not be read.
        virtual bool FetchPlanTasks(CProjectData& model)
        {
            (void)model;
            return false;
        }
        // The outline children of the plan's task with the key into the
        // model: a child the model lacks is added (and with outlineOnly
        // marked, its fields still to read); without outlineOnly a marked
        // child is read and unmarked. The plan task's number of children,
        // or -1 when the plan has no such task.
        virtual int FetchChildTasks(CProjectData& model, CTaskKey key, bool outlineOnly)
        {
            (void)model, (void)key, (void)outlineOnly;
            return -1;
        }
        // Reads the exchanged fields of the plan's tasks with the keys into
        // the model's records, in order; the keys read (a key that the
        // model or the plan lacks is passed over).
        virtual std::vector<CTaskKey> ReadPlanTasks(CProjectData& model, const std::vector<CTaskKey>& keys)
        {
            (void)model, (void)keys;
            return {};
        }
        // Whether the plan has changes Microsoft Project has not saved (the
        // plan's Saved state); a plan that cannot tell counts as changed.
        virtual bool HasUnsavedChanges() { return true; }
        // Lets Microsoft Project save the plan to its own file, showing
        // "Microsoft Project is Saving '%1'" with shownName meanwhile; false,
        // with Microsoft Project's reason when it gives one, when it was not
        // saved.
        virtual bool SavePlan(const QString& shownName, QString& reason)
        {
            (void)shownName, (void)reason;
            return false;
        }
        // Deletes the plan's task with the key; outdentChildren raises its
        // children first so that they stay. False when nothing was deleted.
        virtual bool DeletePlanTask(CTaskKey key, bool outdentChildren)
        {
            (void)key, (void)outdentChildren;
            return false;
        }
    };

    virtual ~CMSProjectLink() = default;

    // Connects to Microsoft Project and opens or finds the plan of the link
    // path (the active plan for an empty path), handing the server text over.
    // Null on failure, with the reason as a notice in report when given.
    virtual std::unique_ptr<CPlan>
    OpenProjectInApplication(const QString& linkPath, const QString& serverText, CReadContext* report) = 0;
    // Builds the model afresh from its linked plan, as opening the plan
    // does; false, with the model as the failure left it, when the plan
    // could not be read.
    virtual bool ReloadFromProject(CProjectData& model, const QString& linkPath, bool clearSelection)
    {
        (void)model, (void)linkPath, (void)clearSelection;
        return false;
    }
    // The major version of Microsoft Project that serves a plan file; 0 when
    // unknown.
    virtual int GetMSProjectVersion(const QString& planPath) = 0;
};

// The link in force; never null.
CMSProjectLink& MSProjectLink();
// Installs a link (not owned; it must outlive its use), or the stand-in with
// nullptr.
[[nodiscard]] CMSProjectLink* SetMSProjectLink(CMSProjectLink* link);
