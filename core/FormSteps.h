#pragma once

#include <QString>

// The steps a line may ask of the user on a form's screen, in the words of the control that
// screen offers.
namespace tv {

// "Save" for a form whose screen has no Check/Save of its own (its save records the form checked),
// "Check/Save" for every other form; by the form's table name, any letter case.
QString checkingSave(const QString& formName);

} // namespace tv
