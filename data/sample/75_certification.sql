-- Certification samples of county 57 in P-2 of 2003.
-- Statements: variant 1 for the LEAs' own letters, 2 for the county office's pages (the ROC/P
-- group has variant 1 only). Answers of every kind, with rows of another period, year and county
-- that no P-2 report of county 57 shows.
-- Certified rows (EXPORT_FILE_INFO) and the status rows that admit them or not:
--   high-risk youth (form 212): 72620, the one district in the program, passes with an import at
--   the export's own second, certificate -1;
--   charter block grant (form 45): 5730011 has a certified row but no status row;
--   handicapped ROC/P (form 27): 72620 fails with one error, 72640 was never exported.
-- The letters' refusals of LEAs that hold no rows of their form, or cannot hold it, are no screen's
-- doing: the certification tests add those cases themselves.
-- Status rows of another county and another year carry district 72620 (form 212) and count for none of
-- county 57's LEAs. Cedarbrook Joint Unified (72630) has no status rows: the entry-screen tests
-- start from it.

INSERT INTO "VELK_FORM_GROUP_CERT" ("FORM_GROUP", "SNO", "FORM_TITLE1", "CERT_CONTENT")
    VALUES ('HighRiskYouth', 1, 'High-Risk Youth Education and Public Safety Program - School District Certification', 'As the School District Superintendent, I certify that the first-time offenders and transitioning youth reported were enrolled in the program during the period and that the figures are true and correct to the best of my knowledge.');
INSERT INTO "VELK_FORM_GROUP_CERT" ("FORM_GROUP", "SNO", "FORM_TITLE1", "CERT_CONTENT")
    VALUES ('HighRiskYouth', 2, 'High-Risk Youth Education and Public Safety Program - County Office Certification', 'As the County Superintendent, I certify that the high-risk youth data of the school districts listed below were received with their certificate numbers and were reviewed by this office.');
INSERT INTO "VELK_FORM_GROUP_CERT" ("FORM_GROUP", "SNO", "FORM_TITLE1", "CERT_CONTENT")
    VALUES ('ATT_CS_BG_U', 1, 'Charter School Block Grant Attendance - Charter School Certification', 'As an official of the charter school responsible for reporting attendance, I certify that the attendance reported for the block grant is for pupils whose attendance is eligible for public funding.');
INSERT INTO "VELK_FORM_GROUP_CERT" ("FORM_GROUP", "SNO", "FORM_TITLE1", "CERT_CONTENT")
    VALUES ('ATT_CS_BG_U', 2, 'Charter School Block Grant Attendance - County Office Certification', 'As the County Superintendent, I certify that the block grant attendance of the charter schools listed below was received with their certificate numbers and was reviewed by this office.');
INSERT INTO "VELK_FORM_GROUP_CERT" ("FORM_GROUP", "SNO", "FORM_TITLE1", "CERT_CONTENT")
    VALUES ('SE_ROZER_ROCPH', 1, 'Handicapped ROC/P Adults - Certification', 'I certify that the handicapped adults reported attended a regional occupational center or program of this district.');
INSERT INTO "VELK_FORM_GROUP_CERT" ("FORM_GROUP", "SNO", "FORM_TITLE1", "CERT_CONTENT")
    VALUES ('Tax', 1, 'Property Taxes - County Auditor Certification', 'As the County Auditor, I certify that the property tax amounts reported by county office and school district of residence are true and correct.');
INSERT INTO "VELK_FORM_GROUP_CERT" ("FORM_GROUP", "SNO", "FORM_TITLE1", "CERT_CONTENT")
    VALUES ('Tax', 2, 'Property Taxes - County Office Certification', 'As the County Superintendent, I certify that the property tax amounts of the county auditor were received and reviewed by this office.');
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2003, 2, 57, 10577, 0, 'COUNTY', 'Tallyvane Sample County Office of Education', '', 1, 0, 1, 0, 'Corrected the kindergarten ADA of Millrace Valley Unified after its call of 11/04/2003.', '', 'Cedarbrook Joint Unified adjusted the Bright Meadow Charter block grant ADA by 2.50.', '');
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2003, 2, 57, 72630, 0, 'DISTRICT', 'Cedarbrook Joint Unified', '', 1, 0, NULL, NULL, 'Grades 4-8 teacher count includes two long-term substitutes.', '', NULL, NULL);
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2003, 2, 57, 72610, 0, 'DISTRICT', 'Larkspur Hollow Elementary', '', 0, 0, NULL, NULL, '', '', NULL, NULL);
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2003, 1, 57, 72620, 0, 'DISTRICT', 'Tallyvane Union High', '', 1, 1, NULL, NULL, 'P-1 answer that no P-2 report shows.', 'P-1 comment.', NULL, NULL);
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2002, 2, 57, 72640, 0, 'DISTRICT', 'Millrace Valley Unified', '', 1, 0, NULL, NULL, 'Answer of the year before.', '', NULL, NULL);
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2003, 2, 57, 72630, 5730011, 'CHARTER', 'Cedarbrook Joint Unified', 'Bright Meadow Charter', 1, NULL, NULL, NULL, 'Two pupils enrolled after the first day of school are counted from their first day of attendance.', NULL, NULL, NULL);
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2003, 2, 57, 72610, 5730029, 'CHARTER', 'Larkspur Hollow Elementary', 'Riverstone Academy Charter', 0, NULL, NULL, NULL, '', NULL, NULL, NULL);
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2003, 2, 57, 57500, 0, 'SELPA', 'Tallyvane Sample SELPA', '', 1, NULL, NULL, NULL, 'Infant program units shared with the neighbouring SELPA are reported by this SELPA only.', NULL, NULL, NULL);
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2003, 2, 57, 10577, 0, 'TAX', 'Tallyvane Sample County Office of Education', '', 0, NULL, NULL, NULL, '', NULL, NULL, NULL);
INSERT INTO "VelkLeaNotes" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn2", "Qn3", "Qn4", "Qn1Comments", "Qn2Comments", "Qn3Comments", "Qn4Comments")
    VALUES (2003, 2, 56, 10577, 0, 'COUNTY', 'Ashgrove County Office of Education', '', 1, 1, 1, 1, 'Another county''s answer.', 'Another county''s answer.', 'Another county''s answer.', 'Another county''s answer.');
INSERT INTO "EXPORT_FILE_INFO" ("FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SCHOOL_NAME", "SCHOOL_DISTRICT_NAME", "CERTIFICATE", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL", "IMPORTED")
    VALUES ('HighRiskYouth', 2003, 2, 57, 72620, 0, NULL, 'Tallyvane Union High', -1, '2003-10-03T15:30:00', 'Lee Ashcombe', '5305550121', '', 'lee.ashcombe@example.org', 'Yes');
INSERT INTO "EXPORT_FILE_INFO" ("FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SCHOOL_NAME", "SCHOOL_DISTRICT_NAME", "CERTIFICATE", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL", "IMPORTED")
    VALUES ('ATT_CS_BG_U', 2003, 2, 57, 72630, 5730011, 'Bright Meadow Charter', 'Cedarbrook Joint Unified', 16, '2003-11-06T12:00:00', 'Morgan Tresslar', '5305550143', '', 'morgan.tresslar@example.org', 'Yes');
INSERT INTO "EXPORT_FILE_INFO" ("FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SCHOOL_NAME", "SCHOOL_DISTRICT_NAME", "CERTIFICATE", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL", "IMPORTED")
    VALUES ('SE_ROZER_ROCPH', 2003, 2, 57, 72620, 0, NULL, 'Tallyvane Union High', 77, '2003-10-21T08:00:00', 'Lee Ashcombe', '5305550121', '', 'lee.ashcombe@example.org', 'Yes');
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 2, 57, 72620, 0, 212, 1, 0, 0, '2003-10-02T08:00:00', '2003-10-01T08:00:00', -1, '2003-10-03T15:30:00', '2003-10-03T15:30:00', 'No', 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 2, 57, 72620, 0, 27, 1, 1, 0, '2003-10-20T08:00:00', '2003-10-20T08:00:00', 77, '2003-10-21T08:00:00', NULL, 'No', 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 2, 57, 72640, 0, 27, 1, 0, 0, '2003-10-20T08:00:00', '2003-10-20T08:00:00', 78, NULL, NULL, 'No', 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 2, 57, 10577, 0, 29, 3, 0, 0, '2003-11-10T08:00:00', '2003-11-10T08:00:00', 4096, '2003-11-10T09:00:00', NULL, 'No', 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2003, 2, 56, 72620, 0, 212, 1, 0, 0, '2003-11-01T08:00:00', '2003-11-01T08:00:00', 1, '2003-11-01T08:00:00', NULL, 'No', 0);
INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE")
    VALUES (2002, 2, 57, 72620, 0, 212, 1, 0, 0, '2002-11-01T08:00:00', '2002-11-01T08:00:00', 2, '2002-11-01T08:00:00', NULL, 'No', 0);
