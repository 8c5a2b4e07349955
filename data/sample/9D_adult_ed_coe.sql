-- The sample county office's P-1 adult-education allocation rows of form 26.
INSERT INTO "AeCoe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "ADA", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 72620, 'Tallyvane Sample', 'Tallyvane Union High', 12.5, 0);
INSERT INTO "AeCoe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "ADA", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 72630, 'Tallyvane Sample', 'Cedarbrook Joint Unified', 7.25, 0);
-- Cedarbrook Joint Unified and Millrace Valley Unified take part in the county office's adult education
-- too, beside Tallyvane Union High: the allocation's add-record dialog lists only those that do.
UPDATE "qor_leas" SET "AdultEdCOEParticipation" = -1
    WHERE "FISCAL_YEAR" = 2003 AND "COUNTY_ID" = 57 AND "SCHOOL_DISTRICT_ID" IN (72630, 72640) AND "LEA_TYPE" = 3;
