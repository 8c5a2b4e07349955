-- The rows that status rows of the other scripts count, so that every count the grid shows is a
-- count of stored rows and every certificate is that of its rows (numbered when the sample is built).
-- High-risk youth (form 212), one row a district, of Tallyvane Union High, the one district of the
-- county in the program: P-2 of 2003, and the rows of another county and another year under its code.
INSERT INTO "HighRiskYouth" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NumberOfSchDaysFT", "SuppAcademicHoursFT", "NonAcademicHoursInsDaysFT", "NonAcademicHoursNonInsDaysFT", "DaysOfEnrollmentFT", "NumberOfSchDaysTY", "SuppAcademicHoursTY", "NonAcademicHoursInsDaysTY", "NonAcademicHoursNonInsDaysTY", "DaysOfEnrollmentTY", "CERT_KEY")
    VALUES (2003, 2, 57, 72620, 0, 90, 610, 320, 110, 1460, 88, 400, 150, 60, 910, NULL);
INSERT INTO "HighRiskYouth" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NumberOfSchDaysFT", "SuppAcademicHoursFT", "NonAcademicHoursInsDaysFT", "NonAcademicHoursNonInsDaysFT", "DaysOfEnrollmentFT", "NumberOfSchDaysTY", "SuppAcademicHoursTY", "NonAcademicHoursInsDaysTY", "NonAcademicHoursNonInsDaysTY", "DaysOfEnrollmentTY", "CERT_KEY")
    VALUES (2003, 2, 56, 72620, 0, 92, 990, 990, 990, 990, 92, 990, 990, 990, 990, NULL);
INSERT INTO "HighRiskYouth" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NumberOfSchDaysFT", "SuppAcademicHoursFT", "NonAcademicHoursInsDaysFT", "NonAcademicHoursNonInsDaysFT", "DaysOfEnrollmentFT", "NumberOfSchDaysTY", "SuppAcademicHoursTY", "NonAcademicHoursInsDaysTY", "NonAcademicHoursNonInsDaysTY", "DaysOfEnrollmentTY", "CERT_KEY")
    VALUES (2002, 2, 57, 72620, 0, 88, 880, 880, 880, 880, 88, 880, 880, 880, 880, NULL);

-- Handicapped ROC/P adults (form 27) of Millrace Valley Unified: P-2 of 2003 (never exported) and
-- the Annual of 2004-05 (with an edit-check error).
INSERT INTO "SE_ROZER_ROCPH" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ADA_HADICAPPED_PERSONS", "ADA_DEAF_PERSONS", "ADA_ORTHO_HANDICAP", "ADA_TOT", "EXP_HADICAPPED_PERSONS", "EXP_DEAF_PERSONS", "EXP_ORTHO_HANDICAP", "EXP_TOT", "CERT_KEY")
    VALUES (2003, 2, 57, 72640, 0, 6.5, 1.25, 2, 9.75, 0, 0, 0, 0, NULL);
INSERT INTO "SE_ROZER_ROCPH" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ADA_HADICAPPED_PERSONS", "ADA_DEAF_PERSONS", "ADA_ORTHO_HANDICAP", "ADA_TOT", "EXP_HADICAPPED_PERSONS", "EXP_DEAF_PERSONS", "EXP_ORTHO_HANDICAP", "EXP_TOT", "CERT_KEY")
    VALUES (2004, 3, 57, 72640, 0, 7, 1.5, 2.25, 10.75, 0, 0, 0, 0, NULL);

-- ROC/P ADA by district (form 94) of Millrace Valley Unified, Annual of 2004-05.
INSERT INTO "ROCPLOCAL" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROPNAME", "ROPDISTNAME", "EstAnnADA", "ArvWorksADAActual", "CERT_KEY")
    VALUES (2004, 3, 57, 72640, 0, 57901, 72640, 'Tallyvane County ROP', 'Millrace Valley Unified', 42.5, 2.75, NULL);
INSERT INTO "ROCPLOCAL" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROPNAME", "ROPDISTNAME", "EstAnnADA", "ArvWorksADAActual", "CERT_KEY")
    VALUES (2004, 3, 57, 72640, 0, 57902, 72620, 'Cedar Valley Joint ROP', 'Tallyvane Union High', 9, 0, NULL);
