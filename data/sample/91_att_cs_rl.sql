-- Charter revenue-limit attendance (form 41) of Riverstone Academy Charter, the sample's
-- revenue-limit charter school: its P-2 row (single track, 93_summary_rows.sql) has been saved
-- and edit-checked with one error; its Annual row is multi-track with days on track C only and
-- has been saved, not yet checked.

INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 2, 57, 72610, 5730029, 41, 1, 1, 0, '2003-11-13T10:15:00', '2003-11-13T10:15:00', 9141, NULL, NULL, 'No', 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 3, 57, 72610, 5730029, 41, 1, 0, 0, NULL, '2004-07-20T14:00:00', 9143, NULL, NULL, 'No', 0);

INSERT INTO "ATT_CS_RL" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "Dater", "OptionDay",
    "ELEM_REGSCHL_KINDER", "AdaClassEK", "ELEM_REGSCHL_GRADE1TO3", "AdaClassE1to3", "ELEM_REGSCHL_GRADE4TO6",
    "ELEM_ADA_TOT", "ClassTotElem", "ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUPPL_INS_HR_TOT", "NumberOfSchDayST",
    "CHECKSBEAppWa",
    "AKADA", "AKClassADA", "AG1to3ADA", "AG1to3ClassADA", "AG4to6ADA", "AG4to6ClassADA", "AG7to8ADA", "AG7to8ClassADA", "AG9to12ADA", "AG9to12ClassADA", "ANumberOfSchDayMT",
    "BKADA", "BKClassADA", "BG1to3ADA", "BG1to3ClassADA", "BG4to6ADA", "BG4to6ClassADA", "BG7to8ADA", "BG7to8ClassADA", "BG9to12ADA", "BG9to12ClassADA", "BNumberOfSchDayMT",
    "CKADA", "CKClassADA", "CG1to3ADA", "CG1to3ClassADA", "CG4to6ADA", "CG4to6ClassADA", "CG7to8ADA", "CG7to8ClassADA", "CG9to12ADA", "CG9to12ClassADA", "CNumberOfSchDayMT",
    "DKADA", "DKClassADA", "DG1to3ADA", "DG1to3ClassADA", "DG4to6ADA", "DG4to6ClassADA", "DG7to8ADA", "DG7to8ClassADA", "DG9to12ADA", "DG9to12ClassADA", "DNumberOfSchDayMT",
    "EKADA", "EKClassADA", "EG1to3ADA", "EG1to3ClassADA", "EG4to6ADA", "EG4to6ClassADA", "EG7to8ADA", "EG7to8ClassADA", "EG9to12ADA", "EG9to12ClassADA", "ENumberOfSchDayMT",
    "CERT_KEY")
    VALUES (2003, 3, 57, 72610, 5730029, NULL, 0, 23, 20.5, 62, 56, 49.5, 134.5, 76.5, 1250, 1250, 0, 1,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    12.5, 11, 30.25, 28, 20, 18.5, 9.75, 9, 0, 0, 175,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0);
