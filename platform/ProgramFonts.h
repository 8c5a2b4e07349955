#pragma once

#include <QString>
#include <QStringList>

namespace tv {

// The program draws its printed forms and entry pages with fonts it ships in its fonts folder, so
// that text measures the same on every machine whatever else is installed.
QString programSansFamily();   // "DejaVu Sans"
QString programMonoFamily();   // "DejaVu Sans Mono"
QString programSerifFamily();  // "DejaVu Serif"

// The font files the program ships, by file name.
QStringList programFontFiles();

// Adds the shipped fonts to the application's font database, from `folder` (the program's fonts
// folder), or from the system's copy of the same files when the folder has none. Answers the
// families added; registering again adds nothing.
QStringList registerProgramFonts(const QString& folder);

// The program's family that stands in for a family a layout names: fixed-pitch names (or any
// name when `fixedPitch`) to the mono family, serif names to the serif one, anything else to the
// sans family. An empty name is the sans family.
QString programFontFamily(const QString& designFamily, bool fixedPitch = false);

} // namespace tv
