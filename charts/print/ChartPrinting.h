#pragma once

#include <QString>

#include <memory>

class CBorderPageInfo;
class CLumTreeView;
class CPageInfo;
class CProjectDocument;
class QPaintDevice;
class QPrinter;
struct SPageSettings;
struct SPrintInfo;

// Printing a chart view: the entries the views' commands, the command
// line and other views call.

// How a print is asked for: with the print dialog (a printer installed)
// or a PDF file the user names, or unattended to a named or the default
// printer, else to a PDF beside the chart.
struct SChartPrintRequest
{
    bool unattended = false;
    QString printerName; // print-to; empty: the default printer
};

// The document's page setup, attached to the view; a setup of the view's
// own when the document keeps none (its settings then are the defaults).
CBorderPageInfo& PageSetupOf(CLumTreeView& view);

// Measures the view's boxes and the setup's block on a device (a printer,
// so that the chart lays out as it prints), or on the screen again with
// nullptr, when the view lays its chart out as before.
void MeasureOn(CLumTreeView& view, CBorderPageInfo& setup, const QPaintDevice* device);

// Lays the view's chart out for its pages on a printer, as a print job and
// its preview both do: the boxes measured on the printer, the chart moved
// off the page breaks when the setup asks for it, then paginated (`info`
// gets the page count and, in preview, the description). Undone by
// MeasureOn(view, setup, nullptr).
void LayOutForPages(CLumTreeView& view, CBorderPageInfo& setup, QPrinter& printer, SPrintInfo& info);

// The orientation and margins of a page setup on a printer.
void ApplyPageSettings(const SPageSettings& settings, QPrinter& printer);

// The device pages are laid out on outside a print job (Page Layout
// display, preview): the default printer, else a PDF page, with the
// settings' orientation and margins.
std::unique_ptr<QPrinter> DefaultLayoutPrinter(const SPageSettings& settings);

// Paginates on the printer and prints pages from..to (from 1; clipped to
// the pages there are). False, with a message, when the printer cannot be
// drawn on.
bool PrintPages(CPageInfo& setup, QPrinter& printer, int fromPage, int toPage);

// Prints the view's chart. False when cancelled or nothing could be
// printed (a message said why). Unattended, the PDF written (if any) is
// said in the status text.
bool PrintChartView(CLumTreeView& view, const SChartPrintRequest& request);

// After the page setup or the page layouts changed: the document's page
// setup paginates again, and chart views showing pages (Page Layout mode)
// lay their charts out against the new pages.
void LayOutPageViewsAgain(CProjectDocument& document);
