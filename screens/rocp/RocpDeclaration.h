#pragma once

#include "shell/EntryScreenDeclaration.h"

// The ROC/P entry screens share one shape: a fixed window of rows stepped through with the move
// buttons, the add prompt while empty, rows keyed by the ROC/P and participating district (and
// the school where the screen has one) chosen in the add dialog. Each screen adds its table,
// page and the settings that are its own.
namespace tv::rocp {

struct RocpScreenShape {
    int barWidth = 10215;  // twips; the panel inside is 75 narrower
    bool wideCheckSave = true;  // Check/Save 1392 wide, Cancel and Close after it
    EntryButtonState menuSave = EntryButtonState::WithRow;
    EntryButtonState checkSaveButton = EntryButtonState::Never;
    QString firstSeparator = QStringLiteral("mnuSep1");
    bool choosesSchool = false;
};

EntryScreenDeclaration rocpDeclaration(const RocpScreenShape& shape);

} // namespace tv::rocp
