#pragma once

#include <QString>

namespace tv {

class DatabaseFileError;

// The files a mode works on in place of the working database.
enum class ModeFileKind { Reconciliation, Forecasting };

// A reconciliation or forecasting file chosen is checked whole before its mode opens, by the check
// Make permanent runs on the file it puts in place: empty when it passes (the claim held on it,
// if any, is then marked checked), else the message that refuses it, naming the file and the way
// to a sound copy. `forecastYear` is the forecasting file's year (0 for FY 2003-2004).
QString modeFileRefusal(ModeFileKind kind, const QString& path, int forecastYear = -1);

// The refusal of a mode file that its opening's own check found damaged (a file found damaged
// before, or damage a header walk finds): the same message; empty for any other refusal.
QString modeFileRefusal(ModeFileKind kind, const DatabaseFileError& refused, int forecastYear = -1);

} // namespace tv
