-- Charter county-program attendance (form 55), 2003 P-1: Tallyvane County Community Charter
-- with its row, tracks A and C and its status row.
INSERT INTO "SciCs" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "CountySchoolTuitionFundElementary", "CountySchoolTuitionFundHigh", "JuvenileHallsHomesCampsHigh", "OpportunitySchoolsHigh", "Th7hourADAHigh", "Dater", "OptionDay", "CHECKSBEAppWa", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 5730037, 0, 22.5, 6.25, 3, 1450, NULL, 1, 0, 5503);
INSERT INTO "SciCsTrack" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TrackNumber", "NumberOfSchDayST", "NumberOfSchDayMT", "CtySchlTutFund", "ClassCtySchlTutFund", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 5730037, 1, 0, 170, 170, 160, 5521),
           (2003, 1, 57, 10577, 5730037, 3, 0, 168, 168, 158, 5523);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER")
    VALUES (2003, 1, 57, 10577, 5730037, 55, 1, '2003-10-12 11:00:00', 5503);
