-- A charter school that enters its own revenue limit attendance (form 41): type 6 with a funding
-- letter other than N, X, L and D, and the contact who logs on for it.
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "CHARTER_NO", "CHARTER_TYPE", "CharterFundingType", "CS_BA_CHARTER_FILL_BY_DIST", "DeniedLEA", "AllCharterDistrict", "SMALL_DISTRICT", "IS_BASIC_AID", "IS_BASIC_AID_CHOICE", "MigrantPopulation", "EXCEPTION_COURTORDER", "EXCEPTION_ATT_SUPP", "EXCEPTION_ATT_SUPP_LIST", "EXCEPTION_SD_2501", "EXCEPTION_SD_SCH_2501", "ExceptionAttCoe", "ExceptionERAF", "AdultEdCOEParticipation", "ApprenticeProgram", "HighRiskYouth", "taxSlpExp", "ROCP", "ROCP_TYPE", "ROCP_SMALL", "AU_COUNTY", "SELPA_NAME", "SELPA_AU_NAME", "SELPA_AU_REGION", "SELPA_DISTRICTREGION", "AllocationProgram", "InfantProgram", "NSSELPA", "selpaTax", "selpaada", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 57, 'Tallyvane Sample', 72640, 'Millrace Valley Unified', 5730177, 'Larch Hollow Charter', 4, 'OPEN', 'UNIFIED', 'ELEMENTARY', 0, 8, 'Y', 617, 6, 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 57, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 'No', 'No');
INSERT INTO "CONTACTS" ("id", "CONTACT", "USER_GROUP", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "PHONE", "FAX", "EMAIL", "FISCAL_YEAR")
    VALUES (47, 'Sam Rowanbeck', 4, 57, 72640, 5730177, '5305550148', '', 'sam.rowanbeck@example.org', 2003);
-- Its block grant attendance (form 45, a direct-funded charter of a unified district): a P-2
-- resident row with its status row, and the Annual days of a multi-track school on tracks A and
-- B, without the waiver, its Annual status row saved and not yet checked, so that a logon walks a
-- form-45 row with a second track (an Annual save of tracks needs the P-2 data).
INSERT INTO "ATT_CS_BG_U" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "Kinder1", "G1to31", "RES_ELEM_ADA_TOT", "RES_ELEM_GRADE1TO12_ENROLL", "OptionDay", "Dater", "CERT_KEY")
    VALUES (2003, 2, 57, 72640, 5730177, 57, 72640, 1, 45, 3, 9.5, 12.5, 25, 0, NULL, 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 2, 57, 72640, 5730177, 45, 1, NULL, NULL, NULL, '2003-11-21T09:00:00', NULL, NULL, NULL, 'No', 0);
INSERT INTO "ATT_CS_BG_U" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "Dater", "OptionDay", "NumberOfSchDayST", "CHECKSBEAppWa",
        "AG1to3ADA", "AG1to3ClassADA", "AG4to6ADA", "AG4to6ClassADA", "AG7to8ADA", "AG7to8ClassADA", "AG9to12ADA", "AG9to12ClassADA", "AKADA", "AKClassADA", "ANumberOfSchDayMT",
        "BG1to3ADA", "BG1to3ClassADA", "BG4to6ADA", "BG4to6ClassADA", "BG7to8ADA", "BG7to8ClassADA", "BG9to12ADA", "BG9to12ClassADA", "BKADA", "BKClassADA", "BNumberOfSchDayMT",
        "CG1to3ADA", "CG1to3ClassADA", "CG4to6ADA", "CG4to6ClassADA", "CG7to8ADA", "CG7to8ClassADA", "CG9to12ADA", "CG9to12ClassADA", "CKADA", "CKClassADA", "CNumberOfSchDayMT",
        "DG1to3ADA", "DG1to3ClassADA", "DG4to6ADA", "DG4to6ClassADA", "DG7to8ADA", "DG7to8ClassADA", "DG9to12ADA", "DG9to12ClassADA", "DKADA", "DKClassADA", "DNumberOfSchDayMT",
        "EG1to3ADA", "EG1to3ClassADA", "EG4to6ADA", "EG4to6ClassADA", "EG7to8ADA", "EG7to8ClassADA", "EG9to12ADA", "EG9to12ClassADA", "EKADA", "EKClassADA", "ENumberOfSchDayMT", "CERT_KEY")
    VALUES (2003, 3, 57, 72640, 5730177, 57, 72640, 2, 45, '2003-08-18', 1, 0, 0,
        7.5, 7, 5.25, 5, 3, 3, 0, 0, 2.5, 2.5, 170,
        4.75, 4.5, 3.25, 3, 2, 1.75, 0, 0, 1.5, 1.5, 168,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 3, 57, 72640, 5730177, 45, 1, NULL, NULL, NULL, '2004-07-12T09:00:00', NULL, NULL, NULL, 'No', 0);
