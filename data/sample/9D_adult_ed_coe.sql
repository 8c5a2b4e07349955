-- The sample county office's P-1 adult-education allocation rows of form 26.
INSERT INTO "AeCoe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "ADA", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 72620, 'Tallyvane Sample', 'Tallyvane Union High', 12.5, 0);
INSERT INTO "AeCoe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "ADA", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 72630, 'Tallyvane Sample', 'Cedarbrook Joint Unified', 7.25, 0);
