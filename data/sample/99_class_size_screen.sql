-- Class size penalties screen (form 24), P-2 of 2003. Cedarbrook Joint Unified already holds
-- kindergarten and grades 1-3 rows of both periods, its grades 4-8 row and Fox Run as an excluded
-- school (76_entry_figures.sql); Quail Hollow is excluded too, and Heron Creek, an open middle
-- school, stands in the list of schools that may be excluded. Two districts whose spans keep
-- tabs closed: Sparrow Hill (grades 4-8) and Tidewater Primary (kindergarten to grade 3).
-- Millrace Valley Unified, a small district, has no row.

INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730078, 'S', 0, 0, 0, 0, 0);

INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_SD_SCH_2501", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 57, 'Tallyvane Sample', 72630, 'Cedarbrook Joint Unified', 5730113, 'Heron Creek Middle', 4, 'OPEN', 'UNIFIED', 'MIDDLE', 6, 8, 'N', NULL, NULL, 0, 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_SD_SCH_2501", "SMALL_DISTRICT", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 57, 'Tallyvane Sample', 72770, 'Sparrow Hill Elementary', 0, NULL, 3, 'OPEN', 'ELEMENTARY', NULL, 4, 8, NULL, 0, 0, NULL, 0, 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_SD_SCH_2501", "SMALL_DISTRICT", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 57, 'Tallyvane Sample', 72780, 'Tidewater Primary', 0, NULL, 3, 'OPEN', 'ELEMENTARY', NULL, 0, 3, NULL, 0, 0, NULL, 0, 'No', 'No');
