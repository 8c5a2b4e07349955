-- The property-tax screens' neighbours: the county offices and districts of residence in the
-- neighbouring counties 56 (Ashgrove) and 58 (Harlow) that the tax locations name, so that every
-- county the tax screen offers lists its county office (County) and its districts (District); and
-- the county office's first-period taxes of 2003 (P-2 rows are in 76_entry_figures.sql): the
-- county-office row of county 57 shares its key with a P-2 row, the district rows lie in all
-- three counties. The first period's status row of form 29 records the rows saved.

INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_SD_SCH_2501", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 56, 'Ashgrove', 56001, 'Ashgrove County Office of Education', 0, NULL, 2, 'OPEN', 'COUNTY OFFICE', NULL, 0, 12, NULL, 0, 0, NULL, 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_SD_SCH_2501", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 58, 'Harlow', 58001, 'Harlow County Schools Office', 0, NULL, 2, 'OPEN', 'COUNTY OFFICE', NULL, 0, 12, NULL, 0, 0, NULL, 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_SD_SCH_2501", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 56, 'Ashgrove', 66910, 'Ashgrove Joint Unified', 0, NULL, 3, 'OPEN', 'UNIFIED', NULL, 0, 12, NULL, 0, 0, NULL, 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_SD_SCH_2501", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 56, 'Ashgrove', 66925, 'Ashgrove Hills Elementary', 0, NULL, 3, 'OPEN', 'ELEMENTARY', NULL, 0, 8, NULL, 0, 0, NULL, 'No', 'No');
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "EXCEPTION_SD_SCH_2501", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 58, 'Harlow', 68130, 'Brindlemark Valley Unified', 0, NULL, 3, 'OPEN', 'UNIFIED', NULL, 0, 12, NULL, 0, 0, NULL, 'No', 'No');

INSERT INTO "Tax" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TaxType", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "Secured", "Unsecured", "HOX", "Subventions", "DistributionTimberYieldTax", "DistributionPriorYearTax", "ReleasePriorYearTaxImpound", "SupplementalTax", "EducationalRevenueAugmentationFund", "PriorYearRestrictedMonie", "Total", "CollegeERAF", "EstExcessERAF", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 0, 57, 10577, 150, 20, 10, 5, 0, 0, 0, 4, 1, 0, 190, 1, 80, 'Tallyvane Sample', 'Tallyvane Sample County Office of Education', 'COUNTY OFFICE', 0);
INSERT INTO "Tax" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TaxType", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "Secured", "Unsecured", "HOX", "Subventions", "DistributionTimberYieldTax", "DistributionPriorYearTax", "ReleasePriorYearTaxImpound", "SupplementalTax", "EducationalRevenueAugmentationFund", "PriorYearRestrictedMonie", "Total", "CollegeERAF", "EstExcessERAF", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 1, 57, 72620, 4000, 300, 50, 0, 0, 0, 0, 0, 0, 0, 4350, 0, 0, 'Tallyvane Sample', 'Tallyvane Union High', 'HIGH', 0);
INSERT INTO "Tax" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TaxType", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "Secured", "Unsecured", "HOX", "Subventions", "DistributionTimberYieldTax", "DistributionPriorYearTax", "ReleasePriorYearTaxImpound", "SupplementalTax", "EducationalRevenueAugmentationFund", "PriorYearRestrictedMonie", "Total", "CollegeERAF", "EstExcessERAF", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 1, 56, 66910, 700, 60, 15, 0, 0, 0, 0, 0, 0, 0, 775, 0, 0, 'Ashgrove', 'Ashgrove Joint Unified', 'UNIFIED', 0);
INSERT INTO "Tax" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TaxType", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "Secured", "Unsecured", "HOX", "Subventions", "DistributionTimberYieldTax", "DistributionPriorYearTax", "ReleasePriorYearTaxImpound", "SupplementalTax", "EducationalRevenueAugmentationFund", "PriorYearRestrictedMonie", "Total", "CollegeERAF", "EstExcessERAF", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 1, 58, 68130, 520, 40, 0, 0, 0, 0, 0, 0, 0, 0, 560, 0, 0, 'Harlow', 'Brindlemark Valley Unified', 'UNIFIED', 0);

INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 1, 57, 10577, 0, 29, 4, 0, 0, '2003-05-02T10:00:00', '2003-05-02T10:00:00', 8192, NULL, NULL, 'No', 0);

-- The county office's miscellaneous funds of 2003 in P-1 (form 30), for itself and two districts
-- of residence, with the status row of their save.
INSERT INTO "TaxMisc" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "RoyaltiesBonuses", "FederalStateCountyLieuofTaxe", "Total", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 10577, 300, 40, 340, 'Tallyvane Sample', 'Tallyvane Sample County Office of Education', 'COUNTY OFFICE', 0);
INSERT INTO "TaxMisc" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "RoyaltiesBonuses", "FederalStateCountyLieuofTaxe", "Total", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 72610, 1250, 0, 1250, 'Tallyvane Sample', 'Larkspur Hollow Elementary', 'ELEMENTARY', 0);
INSERT INTO "TaxMisc" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "RoyaltiesBonuses", "FederalStateCountyLieuofTaxe", "Total", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57, 72630, 0, 215, 215, 'Tallyvane Sample', 'Cedarbrook Joint Unified', 'UNIFIED', 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 1, 57, 10577, 0, 30, 3, 0, 0, '2003-05-02T10:30:00', '2003-05-02T10:30:00', 12288, NULL, NULL, 'No', 0);
