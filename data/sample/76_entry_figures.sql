-- Rows of the entry screens whose reports compute figures at print time, P-2 of 2003.
-- Class size penalties of Cedarbrook Joint Unified (72630): kindergarten classes within and
-- above the limit of 33, partial-period lines with m = 4.92 and m = 1.00, grades 1-3 lines at 30
-- and 31 with m = 2.45 (rounded once to 2), the grades 4-8 row and one excluded small school.

INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'K', 0, 20, 3, 1, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'K', 0, 25, 1, 1, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'K', 0, 35, 2, 1, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'K', 0, 33, 2, 1, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'K', 1, 35, 3, 0.82, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'K', 1, 34, 2, 0.5, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'K', 1, 33, 1, 0.75, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'O', 0, 30, 4, 1, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'O', 0, 31, 2, 1, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'O', 1, 31, 5, 0.49, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 0, 'F', 0, 250, 0, 9.5, 0);
INSERT INTO "BRL_SD_CSP_NEW" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GRADE", "FULL_PERIOD", "AVG_CLASS_ENROLL_SIZE", "NO_CLASSES_SIZE", "FRACTION_IN_SESSION", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730045, 'S', 0, 0, 0, 0, 0);

-- GATE: the county office takes part; two charter schools of the county take part in P-2, a
-- third only in P-1.
INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 1, 0);
INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730011, 0, 0);
INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY")
    VALUES (2003, 2, 57, 72610, 5730029, 0, 0);
INSERT INTO "Gate" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "GateParticipation", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 5730037, 0, 0);

-- Adult education ADA of the county office by district of residence.
INSERT INTO "AeCoe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "ADA", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 57, 72610, 'Tallyvane Sample', 'Larkspur Hollow Elementary', 1234.5, 0);
INSERT INTO "AeCoe" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName", "ADA", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 57, 72640, 'Tallyvane Sample', 'Millrace Valley Unified', 12.25, 0);

-- Property taxes of the county office: its own office as the county office of residence (type 0)
-- and districts (1). The sample's LEA list holds no other county office to name.
INSERT INTO "Tax" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TaxType", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "Secured", "Unsecured", "HOX", "Subventions", "DistributionTimberYieldTax", "DistributionPriorYearTax", "ReleasePriorYearTaxImpound", "SupplementalTax", "EducationalRevenueAugmentationFund", "PriorYearRestrictedMonie", "Total", "CollegeERAF", "EstExcessERAF", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 0, 57, 10577, 200, 30, 10, 5, 0, 0, 0, 5, 1, 0, 251, 0, 100, 'Tallyvane Sample', 'Tallyvane Sample County Office of Education', 'COUNTY OFFICE', 0);
INSERT INTO "Tax" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TaxType", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "Secured", "Unsecured", "HOX", "Subventions", "DistributionTimberYieldTax", "DistributionPriorYearTax", "ReleasePriorYearTaxImpound", "SupplementalTax", "EducationalRevenueAugmentationFund", "PriorYearRestrictedMonie", "Total", "CollegeERAF", "EstExcessERAF", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 1, 57, 72610, 9000, 500, 100, 0, 0, 0, 0, 0, 1000, 0, 10600, 0, 0, 'Tallyvane Sample', 'Larkspur Hollow Elementary', 'ELEMENTARY', 0);
INSERT INTO "Tax" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TaxType", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "Secured", "Unsecured", "HOX", "Subventions", "DistributionTimberYieldTax", "DistributionPriorYearTax", "ReleasePriorYearTaxImpound", "SupplementalTax", "EducationalRevenueAugmentationFund", "PriorYearRestrictedMonie", "Total", "CollegeERAF", "EstExcessERAF", "ResCountyName", "ResSchoolDistName", "ResDistrictType", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 1, 57, 72630, 20000, 1500, 300, 0, 0, 0, 0, 0, 2500, 0, 24300, 0, 0, 'Tallyvane Sample', 'Cedarbrook Joint Unified', 'UNIFIED', 0);

-- The county's special-education tax given to its SELPA administrative unit.
INSERT INTO "SpEdTaxAlloc" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_SCHOOL_DISTRICT_ID", "ResSchoolDistName", "TaxPer", "TaxAmount", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 0, 57500, 'Tallyvane Sample SELPA', 60.5, 37.83, 0);

-- Charter block grant attendance of Bright Meadow Charter (a direct-funded charter school of a
-- unified district, so FORM_NO 45): resident, non-resident and hours-and-days rows.
INSERT INTO "ATT_CS_BG_U" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "Kinder1", "ClassKinder1", "G1to31", "ClassG1to31", "G4to61", "RES_ELEM_ADA_TOT", "ClassTotElem", "RES_ELEM_GRADE1TO12_ENROLL", "OptionDay", "Dater", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730011, 57, 72630, 1, 45, 12.5, 10, 40.25, 35, 30, 82.75, 75, 160, 0, NULL, 0);
INSERT INTO "ATT_CS_BG_U" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "Kinder1", "G1to31", "RES_ELEM_ADA_TOT", "RES_ELEM_GRADE1TO12_ENROLL", "OptionDay", "Dater", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730011, 57, 72630, 11, 45, 2, 6.5, 8.5, 20, 0, NULL, 0);
INSERT INTO "ATT_CS_BG_U" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUPPL_INS_HR_TOT", "Dater", "OptionDay", "NumberOfSchDayST", "CHECKSBEAppWa", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730011, 57, 72630, 2, 45, 1200, 1200, '2003-08-25', 1, 180, 0, 0);
