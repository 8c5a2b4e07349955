-- Status rows of the extraordinary cost pool claims (form 100) of county 57 in Annual 2003, as
-- the claim screen left them: Cedarbrook Joint Unified saved its two claims and checked them
-- once; Millrace Valley Unified, a necessary small SELPA, saved its three without a check. Their
-- certificate numbers are made from the claims' keys when the database is built.
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 3, 57, 72630, 0, 100, 2, 0, 1, '2004-06-14T10:20:00', '2004-06-14T10:20:00', NULL, NULL, NULL, 'No', 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 3, 57, 72640, 0, 100, 3, NULL, NULL, NULL, '2004-06-21T15:45:00', NULL, NULL, NULL, 'No', 0);
