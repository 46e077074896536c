#include "msproject/server/Plan.h"

#include <cstddef>
#include <cstdint>

// A Microsoft Project XML plan from outside: reading it, deriving its
// outline and link texts and writing it again must never crash, and a plan
// that reads must read again from what it wrote.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CPlan plan;
    QString error;
    if (!plan.Read(bytes, QStringLiteral("fuzz.xml"), error))
        return 0;
    for (const CPlanElement* task : plan.VisibleTasks()) {
        plan.PredecessorText(*task, false);
        plan.SuccessorText(*task, true);
        plan.ResourceNames(*task);
    }
    const QByteArray written = plan.Write();
    CPlan again;
    if (!again.Read(written, QStringLiteral("fuzz.xml"), error))
        __builtin_trap();
    return 0;
}
