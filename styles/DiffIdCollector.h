#pragma once

#include "styles/DiffHandler.h"

#include <QSet>

#include <cstdint>
#include <vector>

// Lists the tasks that have box differences: the id of every item element
// is appended to the caller's keys unless they hold it already, so a task
// formatted in several views is listed once.
class CDiffIdCollector : public CDiffHandler
{
public:
    // The keys are not owned; what they hold already counts as listed.
    CDiffIdCollector(CDiffNames names, std::vector<CTaskKey>& keys);

    void Begin(CXmlReader& reader) override;
    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

private:
    std::vector<CTaskKey>* m_keys; // not owned
    QSet<std::uint32_t> m_listed;
};
