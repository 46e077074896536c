/*
 * Answers each request for text with an empty string and refuses each conversion, leaving the
 * output untouched, through one shared object.
 */
#include "model/ResourceAssignmentTexts.h"

namespace {

class CNoResources : public CResourceAssignmentTexts
{
public:
    QString FormatAssignmentText(const QString&, const CNumberFormat&, int) const override { return {}; }
    bool ParseAssignmentText(const QString&, const QString&, QString&) override { return false; }
};

} // namespace

CResourceAssignmentTexts& NoResourceAssignmentTexts()
{
    static CNoResources none;
    return none;
}
