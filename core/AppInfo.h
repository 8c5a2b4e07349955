#pragma once

#include <QString>

namespace tv {

// "3.18" for version 3.1.8: major, ".", then minor and revision with no separator.
QString versionText();
// "3.1.8"
QString versionDotted();

// The folder the program runs from; start-up may set another one (tests do).
QString programFolder();
void setProgramFolder(const QString& folder);

// The program's name where the desktop shows it, screen readers included: "Tallyvane". The
// settings store keeps its own names ("ZAV-QOR", "Setting"), whatever this says.
void nameApplication();

} // namespace tv

// Empty in certification mode, "Reconciliation Mode" or "Forecasting Mode 2003 - 04" otherwise;
// the window title and every printed footer show it.
extern QString ModeText;
