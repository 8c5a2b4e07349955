#pragma once

#include <QString>

// The period and base folder as the settings store keeps them.

// The raw "Period" setting: "1", "2", "3", or "PY_P2"/"PY_ANNUAL" in prior-year correction mode.
extern QString gPeriodSetting;

// Fills gPeriodSetting, ReportPeriod and BasePath of the global context from the settings store. A
// "Period" value other than the five the program writes falls back to period 1 (correction mode
// off) and is reported once.
void ReadSettings();
// Writes "BasePath" and "Period" from the global context and gPeriodSetting.
void SaveSettings();
// Writes "BasePath" from the global context; false when the store cannot be written.
bool SaveBasePath();
// Sets PeriodText of the global context from its ReportPeriod ("P-1", "P-2", "Annual", else "") and
// answers it.
QString getPeriodText();
