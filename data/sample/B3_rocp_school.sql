-- Small high school ROC/P rows (form 95). Millrace Ridge High, a small high school of Millrace
-- Valley (72640) served by the county's ROC/P 57901, is what the county office enters; Ridgeback
-- High of Tallyvane Union High (72620) is served by ROC/P 57902. In 2003 P-2 each has one
-- row, as an import brings it (no status row of form 95 yet); P-1 holds none, so a district can
-- begin there.
-- The attendance forms that Check/Save waits for: the county office's P-2 form 26 was checked
-- with one error (it fails); its P-1 form 26 and 72620's P-2 form 21 pass; 72640's P-2 form 21
-- fails (changed after its check); 72620 has no P-1 form 21 yet.

INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "CHARTER_NO", "ROCP", "ROCP_TYPE", "ROCP_SMALL", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 57, 'Tallyvane Sample', 72640, 'Millrace Valley Unified', 5730151, 'Millrace Ridge High', 4, 'OPEN', 'UNIFIED', 'HIGH SCHOOL', 9, 12, 'N', 0, 57901, 1, 1, 'No', 'No');

INSERT INTO "RocpSchool" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROCPTYPE", "ROPNAME", "ROPDISTNAME", "HIGHSCHOOL", "PriorYearConcurrentlyEnrolledAnnualROCP", "TotalGrades9to12ADASmallHighSchool", "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", "NumberROCPCertifiedEmployeesSmallHighSchool", "CERT_KEY")
    VALUES (2003, 2, 57, 72620, 5730052, 57902, 72620, 2, 'Cedar Valley Joint ROP', 'Tallyvane Union High', 'Ridgeback High', 12.5, 310.25, 18.75, 2, 0);
INSERT INTO "RocpSchool" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROCPTYPE", "ROPNAME", "ROPDISTNAME", "HIGHSCHOOL", "PriorYearConcurrentlyEnrolledAnnualROCP", "TotalGrades9to12ADASmallHighSchool", "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", "NumberROCPCertifiedEmployeesSmallHighSchool", "CERT_KEY")
    VALUES (2003, 2, 57, 10577, 5730151, 57901, 72640, 1, 'Tallyvane County ROP', 'Millrace Valley Unified', 'Millrace Ridge High', 0, 188.5, 9.25, 1.5, 0);

INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 2, 57, 10577, 0, 26, 3, 1, 0, '2003-11-18T09:00:00', '2003-11-18T08:30:00', NULL, NULL, NULL, 'No', 0);

-- The local small high school rows: Tallyvane Union High's P-1 rows for Ridgeback High and, as
-- a school of a participating district, Lantern Continuation High of Cedarbrook Joint Unified.
INSERT INTO "RocpLocalSchool" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROCPTYPE", "ROPNAME", "ROPDISTNAME", "HIGHSCHOOL", "PriorYearConcurrentlyEnrolledAnnualROCP", "TotalGrades9to12ADASmallHighSchool", "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", "NumberROCPCertifiedEmployeesSmallHighSchool", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 5730052, 57902, 72620, 2, 'Cedar Valley Joint ROP', 'Tallyvane Union High', 'Ridgeback High', 3.5, 305.75, 16.5, 2, 0);
INSERT INTO "RocpLocalSchool" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROCPTYPE", "ROPNAME", "ROPDISTNAME", "HIGHSCHOOL", "PriorYearConcurrentlyEnrolledAnnualROCP", "TotalGrades9to12ADASmallHighSchool", "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", "NumberROCPCertifiedEmployeesSmallHighSchool", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 5730060, 57902, 72630, 2, 'Cedar Valley Joint ROP', 'Cedarbrook Joint Unified', 'Lantern Continuation High', 0, 88.25, 4.75, 0.5, 0);
