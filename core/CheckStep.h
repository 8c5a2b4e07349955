#pragma once

#include <QString>

// The control of a form's entry screen that records its edit check, as a line asking for it
// names it: "Save" where the screen's Save records the check (it offers no Check/Save), else
// "Check/Save".
namespace tv {

QString checkStep(const QString& formName);

} // namespace tv
