#pragma once

#include <QString>

class CNumberFormat;

// What the field texts ask of the project's resource table: a task stores
// its assignments as resource unique ids ("3[50%]" and 7 joined by the
// assignment separator), and only the table knows the names, initials and
// groups they stand for.
//
// Until a table is installed the project answers as a project without
// resources: every stored id is unknown, so the names text is empty, and a
// names column of an import cannot be turned into assignments (false).
class CResourceAssignmentTexts
{
public:
    virtual ~CResourceAssignmentTexts() = default;

    // The display text of a stored assignment text: mode 0 names (with
    // units in brackets), 1 initials, 2 groups; ids the table does not hold
    // are left out.
    virtual QString FormatAssignmentText(const QString& stored, const CNumberFormat& format,
                                         int mode) const = 0;
    // The stored text of an imported names column, with its initials column
    // when it has one (else empty); false when it cannot be converted.
    virtual bool ParseAssignmentText(const QString& names, const QString& initials, QString& stored) = 0;
};

// The answers of a project without resources.
CResourceAssignmentTexts& NoResourceAssignmentTexts();
