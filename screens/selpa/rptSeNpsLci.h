#pragma once

// Registers the placement layouts with the report engine: the screen's report and summary and
// the three layouts of the revenue and estimate reports.
void registerSeNpsLciReports();
