#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The program's help file: <program folder>/Help/tvhelp.html, opened at a keyword or at a
// topic's context number.
namespace tv {

constexpr int kHelpFileMain = 1;

// Path of the help file with that identifier; empty for an identifier other than 1.
QString SetHelpStrings(int helpFileId);
// Opens the help file at the keyword (anchor "keyword-<keyword>").
void ShowHelpKeyword(int helpFileId, const QString& keyword);
// Opens the help file at the topic with that context number (anchor "context-<number>").
void ShowHelpSecondary(int helpFileId, int contextNumber);
// Opens the help file at the topic with that anchor.
void ShowHelpTopic(int helpFileId, const QString& anchor);

// The address each call opens, for the menus and the tests.
QUrl helpKeywordUrl(int helpFileId, const QString& keyword);
QUrl helpContextUrl(int helpFileId, int contextNumber);
QUrl helpTopicUrl(int helpFileId, const QString& anchor);

// The program folder whose Help folder holds the file; tests point it elsewhere. Empty restores
// the folder of the running program.
void setHelpProgramFolder(const QString& folder);

// What shows a help address: the program's help window, which the shell installs at start (core
// never builds windows); tests put a recorder in its place. Returns the previous one.
using HelpOpener = std::function<bool(const QUrl&)>;
HelpOpener setHelpOpener(HelpOpener opener);

} // namespace tv
