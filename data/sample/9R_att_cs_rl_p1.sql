-- Riverstone Academy Charter's P-1 row of form 41 (revenue-limit attendance): a first-year school
-- that started on 08/25/2003 and did not cease operation, with values on both pages, a negative
-- special-day-class line, an unanswered (Null) grades 1-3 class-size line and non-resident pupils;
-- saved, not yet checked.

INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 1, 57, 72610, 5730029, 41, 1, 0, 0, NULL, '2003-09-30T09:30:00', 9140, NULL, NULL, 'No', 0);

INSERT INTO "ATT_CS_RL" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "Dater", "OptionDay",
    "ELEM_REGSCHL_KINDER", "AdaClassEK", "ELEM_REGSCHL_GRADE1TO3", "AdaClassE1to3", "ELEM_REGSCHL_GRADE4TO6",
    "AdaClassE4to6", "ELEM_REGSCHL_GRADE7TO8", "ELEM_SP_ED_SP_DAY_CLASS", "ELEM_ADA_TOT", "ClassTotElem",
    "ELEM_GRADE1TO12_CUM_ENROLL", "NRES_ELEM_KINDER", "NRES_ELEM_ADA_TOT", "NRES_ELEM_GRADE1TO12_ENROLL",
    "ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_INT_K4", "ELEM_SUPPL_INS_HR_TOT", "NumberOfSchDayST",
    "CHECKSBEAppWa", "CERT_KEY")
    VALUES (2003, 1, 57, 72610, 5730029, '2003-08-25', 0,
    21.5, 19.5, 60, NULL, 47.25,
    45, 30, -2.5, 156.25, 64.5,
    168, 3.5, 3.5, 4,
    1100, 15, 1115, 0,
    0, 0);
