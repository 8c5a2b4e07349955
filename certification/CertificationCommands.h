#pragma once

// The main window's certification and status commands ("&Certification", "Blan&k
// Certification", "COE C&ertification", the five "Certification E&xception" items and the three
// "&LEA Status  Report" items) and the report designers of the certification subsystem. Run once at
// start, with the other screens' registration.
void registerCertificationCommands();
