#pragma once

#include "document/DocumentParts.h"

// The parts of a chart file that printing owns: the document's page setup
// (a CBorderPageInfo, "printInfo") and its page layouts (a CPrintStyleList,
// "pageLayouts"). The program installs one at start-up, in place of the
// document's keeping stand-in.
class CChartDocumentParts : public CDocumentPartsFactory
{
public:
    std::unique_ptr<CDocumentPageSetup> CreatePageSetup() override;
    std::unique_ptr<CDocumentPageLayouts> CreatePageLayouts() override;
};
