-- County community school and special-education ADA (form 23) of the county office for P-1 2003:
-- an elementary (grades to 8), a high school (from 9) and a unified district of residence.
INSERT INTO "AttCoeCcSe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
    "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "CountyCommunitySchoolsElemantary",
    "CountyCommunitySchoolsHigh", "SpecialDayClassElementary", "SpEdNpNs56366High", "TotalADAElementary",
    "TotalADAHigh", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 72610, 'Tallyvane Sample', 'Larkspur Hollow Elementary', 4.5, 0, 1.25, 0.5, 5.75, 0.5, NULL);
INSERT INTO "AttCoeCcSe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
    "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "CountyCommunitySchoolsElemantary",
    "CountyCommunitySchoolsHigh", "SpecialDayClassElementary", "SpEdNpNs56366High", "TotalADAElementary",
    "TotalADAHigh", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 72620, 'Tallyvane Sample', 'Tallyvane Union High', 0, 11, 0, 2, 0, 13, NULL);
INSERT INTO "AttCoeCcSe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
    "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "CountyCommunitySchoolsElemantary",
    "CountyCommunitySchoolsHigh", "SpecialDayClassElementary", "SpEdNpNs56366High", "TotalADAElementary",
    "TotalADAHigh", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 72630, 'Tallyvane Sample', 'Cedarbrook Joint Unified', 2, 3.5, 0, 0, 2, 3.5, NULL);

-- Form 88 (SELPA ADA allocation), computed from form 23, of the county office for P-1 2003, beside
-- the one without rows of 9C_att_coe.sql: a checked form without rows and one without a count,
-- filed under other schools.
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO",
    "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE")
    VALUES (2003, 1, 57, 10577, 5702, 88, 0, 1, 2, '2003-11-20T09:00:00', '2003-11-20T09:00:00');
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO",
    "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE")
    VALUES (2003, 1, 57, 10577, 5701, 88, NULL, 0, 0, '2003-11-20T09:00:00', NULL);
