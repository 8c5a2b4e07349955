#pragma once

#include "platform/Connection.h"

#include <QString>

// The forecasting database files: one per forecast year, each a whole copy of the working
// database or of the previous year's forecasting file.
namespace tv {

constexpr int kForecastYears = 4;

// "2003 - 04", "2004 - 05", "2005 - 06", "2006 - 07" for forecast years 0 to 3.
QString forecastYearText(int year);
// <basePath>/Data/REZARA_Forecast<year text>.db
QString forecastFilePath(const QString& basePath, int year);

// Freezes the originals of a forecasting file: ParamActual, PreloadActual and
// LeaSelpaParamsActual receive the rows of Param, Preload and LeaSelpaParams in place of what
// they held. The caller holds the transaction.
void takeForecastSnapshot(Connection& db);

} // namespace tv
