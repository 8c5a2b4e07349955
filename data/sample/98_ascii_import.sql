-- The SELPAs and districts of other counties that the sample SELPA's infant funding transfers name,
-- so that its transfer rows pass the import's look-ups.
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 36, 'Ashgrove', 7, 'Ashgrove SELPA', 0, NULL, 5, 'OPEN', 'SELPA AU', 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 36, 'Ashgrove', 61234, 'Ashgrove Unified', 0, NULL, 3, 'OPEN', 'UNIFIED', 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 36, 'Ashgrove', 61240, 'Ashgrove Valley Elementary', 0, NULL, 3, 'OPEN', 'ELEMENTARY', 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 58, 'Harlow', 58, 'Brindlemark SELPA', 0, NULL, 5, 'OPEN', 'SELPA AU', 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 58, 'Harlow', 58110, 'Brindlemark Elementary', 0, NULL, 3, 'OPEN', 'ELEMENTARY', 'No', 'No');

-- Layout rows of infant funding (form 102), which label the columns of its ASCII file.
INSERT INTO "TABLE_INFO" ("PAGE_NO", "TABLE_NAME", "LINE_ORDER", "COLUMN_NO", "LINE_NAME", "FIELD_NAME", "CT_FIELDS") VALUES
    (102, 'InfantFunding', 1, 'A', 'A-1', 'InAllocSDC1', NULL),
    (102, 'InfantFunding', 2, 'A', 'A-2', 'InAllocSDC2', NULL),
    (102, 'InfantFunding', 3, 'A', 'A-3', 'InAllocRs', NULL),
    (102, 'InfantFunding', 4, 'A', 'A-4', 'InAllocDIS', NULL),
    (102, 'InfantFunding', 5, 'A', 'A-5', 'InAllocTotal', 'InAllocSDC1+InAllocSDC2+InAllocRs+InAllocDIS'),
    (102, 'InfantFunding', 6, 'A', 'B-1', 'InOpSDC1', NULL),
    (102, 'InfantFunding', 7, 'A', 'B-2', 'InOpSDC2', NULL),
    (102, 'InfantFunding', 8, 'A', 'B-3', 'InOpRs', NULL),
    (102, 'InfantFunding', 9, 'A', 'B-4', 'InOpDIS', NULL),
    (102, 'InfantFunding', 10, 'A', 'B-5', 'InOpTotal', 'InOpSDC1+InOpSDC2+InOpRs+InOpDIS'),
    (102, 'InfantFunding', 11, 'A', 'C-1', 'InSeSDC1', NULL),
    (102, 'InfantFunding', 12, 'A', 'C-2', 'InSeSDC2', NULL),
    (102, 'InfantFunding', 13, 'A', 'C-3', 'InNSeSDC1', NULL),
    (102, 'InfantFunding', 14, 'A', 'C-4', 'InNSeSDC2', NULL),
    (102, 'InfantFunding', 15, 'A', 'D-1', 'InDTSCert', NULL),
    (102, 'InfantFunding', 16, 'A', 'D-2', 'InDTSClass', NULL);
