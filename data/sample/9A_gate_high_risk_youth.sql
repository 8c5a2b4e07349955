-- Gifted and talented education (form 28) and high-risk youth (form 212), Annual 2003.
-- Larkspur Hollow ticks GATE with Riverstone Academy taking part; the county office ticks it
-- too. Tallyvane Union High has its high-risk youth row; the county office, also flagged for the
-- program, has none yet.

INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY") VALUES (2003, 3, 57, 72610, 0, 1, 1381);
INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY") VALUES (2003, 3, 57, 72610, 5730029, 0, 1382);
INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY") VALUES (2003, 3, 57, 10577, 0, 1, 1383);

INSERT INTO "HighRiskYouth" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NumberOfSchDaysFT", "SuppAcademicHoursFT", "NonAcademicHoursInsDaysFT", "NonAcademicHoursNonInsDaysFT", "DaysOfEnrollmentFT", "NumberOfSchDaysTY", "SuppAcademicHoursTY", "NonAcademicHoursInsDaysTY", "NonAcademicHoursNonInsDaysTY", "DaysOfEnrollmentTY", "CERT_KEY")
    VALUES (2003, 3, 57, 72620, 0, 180, 1200, 640, 220, 2920, 175, 800, 300, 120, 1825, 1385);

