#pragma once

#include <QString>

class CDocument;

// Features the shell calls that live elsewhere: the help, the tip of the
// day, the maker's web site, the Microsoft Project link's charts, the
// Options sheet, and merging view and page-layout files into a chart, which
// the chart document does.

// Opens the help window at a topic's page (app/HelpWindow.h).
void ShowHelpTopic(int topic);
// The tip of the day (app/TipDialog.cpp): whether it is set to show at
// start-up, showing it modally, and the start-up's showing, which reads a tip
// (so the next start shows the next one) and shows it beside the main window
// only when the user wants it, without holding up the start.
bool IsTipOfTheDayShownAtStartup();
void ShowTipOfTheDay();
class QWidget;
void ShowTipOfTheDayAtStartup(QWidget* parent);
// The Options sheet on the program's settings (kept when the program ends).
void ShowOptionsSheet();
void ShowMakersWebsite();

// Sets up (or removes) the link components inside Microsoft Project;
// silent asks no questions. False when it was not done.
bool RunMSProjectSetup(bool uninstall, bool silent);
// A chart of Microsoft Project's active plan, or of a link path
// ("::MSProject::..."); false when none was made.
bool OpenMSProjectLink(const QString& linkPath);

// Merges a view file (".vov", shown as the chart's view, undoably) or a
// page-layout file (".vop") into a chart; false when it was not merged.
bool AddViewFile(CDocument& chart, const QString& path);
bool AddPageLayoutFile(CDocument& chart, const QString& path);
