-- Gifted and talented education (form 28) and high-risk youth (form 212), Annual 2003.
-- Larkspur Hollow ticks GATE with Riverstone Academy taking part; the county office ticks it
-- too. Tallyvane Union High has its high-risk youth row; the county office, also flagged for the
-- program, has none yet.

INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY") VALUES (2003, 3, 57, 72610, 0, 1, 1381);
INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY") VALUES (2003, 3, 57, 72610, 5730029, 0, 1382);
INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY") VALUES (2003, 3, 57, 10577, 0, 1, 1383);

INSERT INTO "HighRiskYouth" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NumberOfSchDaysFT", "SuppAcademicHoursFT", "NonAcademicHoursInsDaysFT", "NonAcademicHoursNonInsDaysFT", "DaysOfEnrollmentFT", "NumberOfSchDaysTY", "SuppAcademicHoursTY", "NonAcademicHoursInsDaysTY", "NonAcademicHoursNonInsDaysTY", "DaysOfEnrollmentTY", "CERT_KEY")
    VALUES (2003, 3, 57, 72620, 0, 180, 1200, 640, 220, 2920, 175, 800, 300, 120, 1825, 1385);


-- Millrace Valley Unified's two funding-"N" charter schools: Kestrel Ridge takes part in GATE,
-- Willowbend is eligible and left out. Larkspur Hollow and the county office have form 28's
-- status rows.
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "CHARTER_ID", "CharterFundingType")
    VALUES (2003, 57, 'Tallyvane Sample', 72640, 'Millrace Valley Unified', 5730128, 'Kestrel Ridge Charter', 4, 'OPEN', 'UNIFIED', 'Y', 'N');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "CHARTER_ID", "CharterFundingType")
    VALUES (2003, 57, 'Tallyvane Sample', 72640, 'Millrace Valley Unified', 5730136, 'Willowbend Charter', 4, 'OPEN', 'UNIFIED', 'Y', 'N');
INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY") VALUES (2003, 3, 57, 72640, 5730128, 0, 1384);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER")
    VALUES (2003, 3, 57, 72610, 0, 28, 2, 0, 0, '2004-06-01T09:00:00', '2004-06-01T09:00:00', 281);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER")
    VALUES (2003, 3, 57, 10577, 0, 28, 3, 0, 0, '2004-06-02T09:00:00', '2004-06-02T09:00:00', 282);
