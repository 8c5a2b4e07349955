-- Form 88 (SELPA ADA allocation) of the sample county office: a second SELPA administrative unit
-- of its county, with a school id of its own, and the P-2 status row of the county office's
-- allocation row of 9F_selpa_rocp_nps_entries.sql.
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SELPA_NAME", "SELPA_AU_REGION", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 57, 'Tallyvane Sample', 57510, 'Quarry Ridge SELPA', 5700010, NULL, 5, 'OPEN', 'SELPA AU', 'Quarry Ridge SELPA', '5702', 'No', 'No');
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 2, 57, 10577, 0, 88, 1, 0, 0, '2003-11-24T09:00:00', '2003-11-24T09:00:00', 8801, NULL, NULL, 'No', 0);
