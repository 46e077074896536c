#pragma once

#include <QString>

class CDocument;

// Features of later parts of the program that the shell already calls:
// the help file, the tip of the day, the maker's web site, merging view and page-layout files and the
// Microsoft Project link. Until each is built its entry says plainly that it is not available; none of them
// pretends to succeed.

// Opens the help at a topic.
void ShowHelpTopic(int topic);
// The tip of the day: whether it is set to show at start-up, and showing it.
bool IsTipOfTheDayShownAtStartup();
void ShowTipOfTheDay();
// The Options sheet on the program's settings (kept when the program ends).
void ShowOptionsSheet();
void ShowMakersWebsite();

// Sets up (or removes) the link components inside Microsoft Project;
// silent asks no questions. False when it was not done.
bool RunMSProjectSetup(bool uninstall, bool silent);
// A chart of Microsoft Project's active plan, or of a link path
// ("::MSProject::..."); false when none was made.
bool OpenMSProjectLink(const QString& linkPath);

// Merges a view file (".vov") or a page-layout file (".vop") into a chart;
// false when it was not merged.
bool AddViewFile(CDocument& chart, const QString& path);
bool AddPageLayoutFile(CDocument& chart, const QString& path);
