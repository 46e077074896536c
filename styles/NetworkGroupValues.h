#pragma once

#include <QString>

// What the group builders need of the field texts and the resource table,
// which are built on top of the project model: the display text of a
// task's field (the form grouping compares, its plain form) and the
// resources' names, initials and groups. The document implements it; tests
// fill it from tables.
class INetworkGroupValues
{
public:
    virtual ~INetworkGroupValues() = default;
    // The display text of the field for the task at row index.
    virtual QString GetTaskFieldText(int index, int field) const = 0;
    virtual int GetResourceCount() const = 0;
    // Field 49 (name), 50 (initials) or 113 (group) of a resource; empty
    // for any other field.
    virtual QString GetResourceValue(int resource, int field) const = 0;

protected:
    INetworkGroupValues() = default;
    INetworkGroupValues(const INetworkGroupValues&) = default;
    INetworkGroupValues& operator=(const INetworkGroupValues&) = default;
};

class CProjectData;

// The texts field grouping compares, from a project and its resources.
class CProjectGroupValues : public INetworkGroupValues
{
public:
    explicit CProjectGroupValues(const CProjectData& project) : m_project(project) {}
    QString GetTaskFieldText(int index, int field) const override;
    int GetResourceCount() const override;
    QString GetResourceValue(int resource, int field) const override;

private:
    const CProjectData& m_project;
};
