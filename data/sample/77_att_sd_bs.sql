-- Basic-aid choice attendance (form 22). Cedarbrook Joint Unified (72630, unified, flagged a
-- basic-aid choice district) reports two districts of residence for P-2 2003: Tallyvane Union High
-- (grades 9-12) and Millrace Valley Unified. The high school row holds 1234.5, a negative and a
-- Null.

INSERT INTO "ATT_SD_BS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "RES_COUNTY_NAME", "RES_SCHOOL_DISTRICT_NAME", "HIGH_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_CONT", "HIGH_REGSCHL_OPP", "HIGH_ADULT_EDU_CONCURR", "HIGH_ADA_TOT", "HIGH_GRADE1TO12_CUM_ADA", "ELEM_ADA_TOT", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 57, 72620, 'Tallyvane Sample', 'Tallyvane Union High', 1234.5, -12, NULL, 6.25, 1228.75, 1310, 0, 0);
INSERT INTO "ATT_SD_BS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "RES_COUNTY_NAME", "RES_SCHOOL_DISTRICT_NAME", "ELEM_REGSCHL_KINDER", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE9TO12", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ELEM_GRADE1TO12_CUM_ADA", "HIGH_GRADE1TO12_CUM_ADA", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 57, 72640, 'Tallyvane Sample', 'Millrace Valley Unified', 40.25, 120, 88.5, 160.25, 88.5, 130, 95, 0);
