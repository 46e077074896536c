#pragma once

#include "charts/print/BorderPageInfo.h"
#include "charts/print/ChartDocumentParts.h"
#include "charts/print/PrintStyle.h"
#include "charts/tree/ProjectVOKView.h"
#include "document/ProjectDocument.h"
#include "document/tests/DocumentTestSupport.h"
#include "platform/InstalledService.h"
#include "platform/gui/PrintDevice.h"
#include "samples/SampleCharts.h"
#include "styles/CellStyle.h"

#include <QStringList>

#include <memory>

// Printers and dialogs as a print test sets them up: by default no printer
// and the PDF the test names.
class PrintAnswers : public CPrintDialogs
{
public:
    QString DefaultPrinterName() override { return {}; }
    bool IsPrinterInstalled(const QString&) override { return false; }
    bool CanShowDialogs() override { return true; }
    bool ShowPrintDialog(QPrinter&, int, int&, int&) override { return false; }
    bool ChoosePdfFile(const QString& proposedPath, QString& path) override
    {
        proposed = proposedPath;
        path = pdf;
        return !pdf.isEmpty();
    }

    QString pdf; // empty: the user cancels
    QString proposed;

private:
    CServiceScope<CPrintDialogs> m_installed{SetPrintDialogs, this}; // in force while this lives
};

// A chart document with the program's page setup and page layouts, and a
// work-breakdown view on it.
class PrintTest : public DocumentTest
{
protected:
    PrintTest()
    {
        chart = std::make_unique<CProjectDocument>();
        chart->OnNewDocument();
    }
    ~PrintTest() override
    {
        view.reset();
        chart.reset();
    }

    CBorderPageInfo& PageSetup() { return dynamic_cast<CBorderPageInfo&>(chart->GetPageSetup()); }
    CPrintStyleList& Layouts() { return dynamic_cast<CPrintStyleList&>(chart->GetPageLayouts()); }

    CProjectVOKView& OpenView()
    {
        view = std::make_unique<CProjectVOKView>();
        view->resize(800, 600);
        view->AttachDocument(chart.get());
        view->OnInitialUpdate();
        return *view;
    }

    // A view of a generated chart of that many tasks.
    CProjectVOKView& OpenGeneratedView(int tasks)
    {
        BuildGeneratedProject(chart->GetProject(), tasks);
        SetGeneratedViews(chart->GetViewList());
        return OpenView();
    }

    // The default layout as a title block: the project's title in green in
    // a row over the chart cell, in a red frame.
    void MakeTitleBlock(bool everyPage)
    {
        CPrintStyle& layout = *Layouts().GetAt(0);
        CGridStyle& grid = layout.Grid();
        grid.SetSize(2, 1);
        grid.GetCell(0)->SetValue(CCellStyle::Field, FieldId::ProjectTitle);
        grid.GetCell(0)->SetValue(CCellStyle::Color, 0x008000); // green
        grid.GetCell(1)->SetValue(CCellStyle::Field, FieldId::Chart);
        for (const LtSide side : kLtSides)
            grid.GetCell(1)->SetValue(CCellStyle::PadOf(side), 360);
        layout.Border().SetValue(CBorderStyle::Width, 40);
        layout.Border().SetValue(CBorderStyle::Style, 0);
        layout.Border().SetValue(CBorderStyle::Color, 0x0000FF); // red
        layout.SetBorderEveryPage(everyPage);
    }

    std::unique_ptr<CProjectDocument> chart;
    std::unique_ptr<CProjectVOKView> view;

private:
    CChartDocumentParts m_parts;
    CServiceScope<CDocumentPartsFactory> m_partsInstalled{SetDocumentPartsFactory, &m_parts};
};
