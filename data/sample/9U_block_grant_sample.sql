-- Charter block grant (form 45) of the Harlow charters beyond their P-2 rows. Each charter keeps one
-- row per kind and residence over all periods, so a row moved to another period meets no twin.
-- Quarry Bend Charter (direct funded, unified district, FORM_NO 45): P-1 resident ADA and an hours row
-- of a single-track school (180 days, first year with its start date, ceased, as days outside Annual
-- need, one line of hours negative), with the P-1 status row counted, passed and numbered.
-- Brindlemark Charter Academy (locally funded, elementary district, FORM_NO 43): the Annual hours row of
-- a multi-track school on tracks A and C with the waiver ticked, with a numbered Annual status row not
-- counted yet.
INSERT INTO "ATT_CS_BG_U" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "Kinder1", "ClassKinder1", "G1to31", "ClassG1to31", "G4to61", "ClassG4to61", "G7to81", "ClassG7to81", "RES_ELEM_ADA_TOT", "ClassTotElem", "RES_ELEM_GRADE1TO12_ENROLL", "RES_ELEM_SP_ED_KINDER", "OptionDay", "Dater", "CERT_KEY")
    VALUES (2003, 1, 58, 73010, 5800019, 58, 73010, 1, 45, 2.5, 2.5, 6.25, 6, 4, 4, 3, 2.75, 15.75, 15.25, 21, 0.5, 0, NULL, 0);
INSERT INTO "ATT_CS_BG_U" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_RET_2TO6", "ELEM_SUMMERSCHL_VESK_2TO6", "ELEM_SUPPL_INS_HR_TOT", "Dater", "OptionDay", "NumberOfSchDayST", "CHECKSBEAppWa", "CERT_KEY")
    VALUES (2003, 1, 58, 73010, 5800019, 58, 73010, 2, 45, 320, -15, 40, 345, '2003-08-18', 1, 180, 0, 0);
INSERT INTO "ATT_CS_BG_U" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "Dater", "OptionDay", "NumberOfSchDayST", "CHECKSBEAppWa",
        "AG1to3ADA", "AG1to3ClassADA", "AG4to6ADA", "AG4to6ClassADA", "AG7to8ADA", "AG7to8ClassADA", "AG9to12ADA", "AG9to12ClassADA", "AKADA", "AKClassADA", "ANumberOfSchDayMT",
        "BG1to3ADA", "BG1to3ClassADA", "BG4to6ADA", "BG4to6ClassADA", "BG7to8ADA", "BG7to8ClassADA", "BG9to12ADA", "BG9to12ClassADA", "BKADA", "BKClassADA", "BNumberOfSchDayMT",
        "CG1to3ADA", "CG1to3ClassADA", "CG4to6ADA", "CG4to6ClassADA", "CG7to8ADA", "CG7to8ClassADA", "CG9to12ADA", "CG9to12ClassADA", "CKADA", "CKClassADA", "CNumberOfSchDayMT",
        "DG1to3ADA", "DG1to3ClassADA", "DG4to6ADA", "DG4to6ClassADA", "DG7to8ADA", "DG7to8ClassADA", "DG9to12ADA", "DG9to12ClassADA", "DKADA", "DKClassADA", "DNumberOfSchDayMT",
        "EG1to3ADA", "EG1to3ClassADA", "EG4to6ADA", "EG4to6ClassADA", "EG7to8ADA", "EG7to8ClassADA", "EG9to12ADA", "EG9to12ClassADA", "EKADA", "EKClassADA", "ENumberOfSchDayMT", "CERT_KEY")
    VALUES (2003, 3, 58, 58110, 5800027, 58, 58110, 2, 43, '2003-08-18', 1, 0, 1,
        6.5, 6, 4.25, 4, 2, 2, 0, 0, 3, 3, 163,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        5.75, 5.5, 3.5, 3.5, 1.5, 1.25, 0, 0, 2.25, 2, 165,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 1, 58, 73010, 5800019, 45, 2, 0, 0, '2003-10-03T10:15:00', '2003-10-03T10:00:00', 5021, NULL, NULL, 'No', 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 3, 58, 58110, 5800027, 45, NULL, NULL, NULL, NULL, '2004-07-12T09:00:00', 5022, NULL, NULL, 'No', 0);
