#pragma once

#include "styles/StyleChangeRecords.h"

#include <QString>

#include <functional>

class CChartItemMap;
class CProjectData;
class CViewStyle;

// What a view style needs of the document whose chart or sheet it fills or
// formats, as one view sees it: the project model, the display texts of task
// fields by display index (the document forwards to the model's field texts;
// a style never moves the project's current task to read one), the lock test
// of a field, the undo history, which performs the format commands' changes,
// and the view's own chart items and border keys. The view makes one over
// its document and its item map (a higher library); tests fill it with a
// small stand-in.
class IChartDocument
{
public:
    virtual ~IChartDocument() = default;

    virtual CProjectData& GetProjectData() = 0;
    virtual const CProjectData& GetProjectData() const = 0;
    // The display text of a field of the task at a display index, formatted
    // with a column's format code; empty for an index without a task.
    virtual QString GetTaskFieldText(int taskIndex, int field, int format) const = 0;
    // True when the field of the task at a display index may not be edited,
    // the task counting as a summary when summaryTask says so.
    virtual bool IsFieldLocked(int taskIndex, int field, bool summaryTask) const = 0;
    // The chart items and border keys of the view the style works for.
    virtual CChartItemMap& ChartItems() = 0;
    virtual const CChartItemMap& ChartItems() const = 0;

    // A format command's change of one view's style ("Format Lines"), made
    // undoable. The history names the view by its name, never by the style
    // object, so the change outlives the object: after the view is deleted
    // Undo and Redo find nothing and say so, and a view made again under
    // the name takes the change again.
    struct SStyleChange
    {
        QString name;
        // Sets the after (true) or the before (false) values in a style;
        // false, nothing changed, when the style is not of the kind the
        // change was made on.
        std::function<bool(CViewStyle& style, bool after)> apply;
        // What the views must show again: the box (or text) styles, the
        // grid of one box kind, the lines, or the whole view; the task
        // sheet's columns; the network chart's groups, its time band's
        // look, or whether and how its time band shows.
        enum class Update {
            BoxStyles,
            BoxGrid,
            Lines,
            WholeView,
            Columns,
            Groups,
            Timescale,
            TimescaleShown
        };
        Update update = Update::WholeView;
        int boxKind = -1; // with BoxGrid
        // The fields the views show may change: a linked plan is told.
        bool pushFields = false;
        // When the history drops the change: lets go of what it stored in
        // the style (snapshots); may be empty.
        std::function<void(CViewStyle& style)> discard = {};
        // The command made the change itself before it handed it over (a
        // column dragged wider): the first performance only passes the
        // fields to a linked plan; Undo and Redo then work as usual.
        bool alreadyDone = false;
        // The records before and after, for a change the document keeps as
        // its own named action ("Format Task Boxes" holds the two grids);
        // none for any other change.
        StyleChange::Records records = {};

        // An apply for styles of one kind: setValues(style, after) sets the
        // values; the style is marked changed when they are the after ones.
        template <class Style>
        static std::function<bool(CViewStyle&, bool)> ApplyTo(std::function<void(Style&, bool)> setValues)
        {
            return [setValues](CViewStyle& style, bool after) {
                auto* own = dynamic_cast<Style*>(&style);
                if (own == nullptr)
                    return false;
                setValues(*own, after);
                if (after)
                    own->SetChanged(true);
                return true;
            };
        }
    };
    // Performs the change on the style through the document's history.
    // False, nothing done, when the document keeps no history: the caller
    // then makes the change itself.
    virtual bool PerformStyleChange(CViewStyle& style, SStyleChange change) = 0;
};
