-- P-1 2003 rows of the two ROC/P district screens: Tallyvane Union High has a second pair, of the
-- Tallyvane County ROP, whose approved ArvWORKS ADA is not entered yet; the county office reports
-- a pair of its own ROP with its approved total; the high school district's ROC/P ADA by district.
INSERT INTO "RocpLocal" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROPNAME", "ROPDISTNAME", "EstAnnADA", "ArvWorksADAActual", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 0, 57901, 72640, 'Tallyvane County ROP', 'Millrace Valley Unified', 8.5, 0, 0),
           (2003, 1, 57, 10577, 0, 57901, 72640, 'Tallyvane County ROP', 'Millrace Valley Unified', 40.25, 2.5, 0);
INSERT INTO "RocpLocalAda" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ArvWORKSAda", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57901, 310.75, 0);
INSERT INTO "RocpDistrict" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROPNAME", "ROPDISTNAME", "AllocatedADA", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 0, 57902, 72620, 'Cedar Valley Joint ROP', 'Tallyvane Union High', 401.5, 0),
           (2003, 1, 57, 72620, 0, 57902, 72630, 'Cedar Valley Joint ROP', 'Cedarbrook Joint Unified', 95.75, 0);
-- The high school district's ROC/P under the name it had in 2002; the ROC/P pages name it as in the report year.
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "CHARTER_NO", "CHARTER_TYPE", "CharterFundingType", "CS_BA_CHARTER_FILL_BY_DIST", "DeniedLEA", "AllCharterDistrict", "SMALL_DISTRICT", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "MigrantPopulation", "EXCEPTION_COURTORDER", "EXCEPTION_ATT_SUPP", "EXCEPTION_ATT_SUPP_LIST", "EXCEPTION_SD_2501", "EXCEPTION_SD_SCH_2501", "ExceptionAttCoe", "ExceptionERAF", "AdultEdCOEParticipation", "ApprenticeProgram", "HighRiskYouth", "taxSlpExp", "ROCP", "ROCP_TYPE", "ROCP_SMALL", "AU_COUNTY", "SELPA_NAME", "SELPA_AU_NAME", "SELPA_AU_REGION", "SELPA_DISTRICTREGION", "AllocationProgram", "InfantProgram", "NSSELPA", "selpaTax", "selpaada", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2002, 57, 'Tallyvane Sample', 57902, 'Cedar Valley Regional Occupational Program', 0, NULL, 6, 'OPEN', 'ROCP', NULL, NULL, NULL, 'N', 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 57902, 2, 1, 57, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 'No', 'No');
-- A contact of the high school district, which takes part in a ROC/P of its own.
INSERT INTO "CONTACTS" ("id", "CONTACT", "USER_GROUP", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "PHONE", "FAX", "EMAIL", "FISCAL_YEAR")
    VALUES (6, 'Dana Whitcombe', 3, 57, 72620, 0, '5305550127', '5305550194', 'dana.whitcombe@example.org', 2003);
