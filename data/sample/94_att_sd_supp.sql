-- Attendance supplement (form 25). Cedarbrook Joint Unified (72630, unified, flagged
-- EXCEPTION_ATT_SUPP) reports two districts of residence for P-2 2003: Tallyvane Union High
-- (grades 9-12; its row holds 1234.5, a negative and a Null) and Wrenfield Elementary (K-8).
-- Ridgeline Union High, a 9-12 district flagged as well, has no rows yet. The add-record dialog
-- of form 25 offers the county offices and districts flagged EXCEPTION_ATT_SUPP_LIST: the county
-- office, the two residence districts and Millrace Valley Unified, which has no Cedarbrook row.

INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_ATT_SUPP", "EXCEPTION_ATT_SUPP_LIST", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 57, 'Tallyvane Sample', 72660, 'Ridgeline Union High', 0, NULL, 3, 'OPEN', 'HIGH', NULL, 9, 12, NULL, 0, 0, -1, 0, 'No', 'No');

UPDATE "qor_leas" SET "EXCEPTION_ATT_SUPP_LIST" = -1
    WHERE "FISCAL_YEAR" = 2003 AND "COUNTY_ID" = 57 AND "SCHOOL_ID" = 0 AND "SCHOOL_DISTRICT_ID" IN (10577, 72620, 72640, 72650);

INSERT INTO "ATT_SD_SUPP" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "RES_COUNTY_NAME", "RES_SCHOOL_DISTRICT_NAME", "HIGH_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_CONT", "HIGH_REGSCHL_OPP", "HIGH_ADULT_EDU_CONCURR", "HIGH_ADA_TOT", "HIGH_GRADE1TO12_CUM_ADA", "ELEM_ADA_TOT", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 57, 72620, 'Tallyvane Sample', 'Tallyvane Union High', 1234.5, -3.25, NULL, 4.5, 1235.75, 1234, 0, 0);
INSERT INTO "ATT_SD_SUPP" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "RES_COUNTY_NAME", "RES_SCHOOL_DISTRICT_NAME", "ELEM_REGSCHL_KINDER", "ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ELEM_GRADE1TO12_CUM_ADA", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 57, 72650, 'Tallyvane Sample', 'Wrenfield Elementary', 12.5, 40.25, 30, 82.75, 0, 96, 0);
