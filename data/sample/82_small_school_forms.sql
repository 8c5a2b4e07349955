-- A second continuation high school of Cedarbrook Joint Unified, Beacon Ridge Continuation,
-- without a row of form 110: the school the continuation screen adds.
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_SD_SCH_2501", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 57, 'Tallyvane Sample', 72630, 'Cedarbrook Joint Unified', 5730086, 'Beacon Ridge Continuation', 4, 'OPEN', 'UNIFIED', 'CONTINUATION', 9, 12, 'N', NULL, NULL, 0, 'No', 'No');
