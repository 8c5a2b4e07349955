-- ROC/P and small high school allocation (form 96). Yarrow Ridge Small Schools ROP (57904, type
-- 3: the district allocations make its total) serves two small districts: Yarrow Flat Joint
-- Unified (72670) with two small high schools and Zephyr Bend Unified (72680) with one. Yarrow
-- Flat enters for both districts; a contact of Yarrow Flat logs on. The county office reports
-- Millrace Ridge High, the small high school of Millrace Valley (72640) in the county's type-1
-- ROP (57901), with a typed total.
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "SCHL_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "CHARTER_ID", "CHARTER_NO", "AllCharterDistrict", "SMALL_DISTRICT", "ROCP", "ROCP_TYPE", "ROCP_SMALL", "AU_COUNTY", "SELECTED", "PY_LEA_CORRECTED")
    VALUES (2003, 57, 'Tallyvane Sample', 57904, 'Yarrow Ridge Small Schools ROP', 0, NULL, 6, 'OPEN', 'ROCP', NULL, NULL, NULL, 'N', 0, 0, 0, 57904, 3, 1, 57, 'No', 'No'),
           (2003, 57, 'Tallyvane Sample', 72670, 'Yarrow Flat Joint Unified', 0, NULL, 3, 'OPEN', 'UNIFIED', NULL, 0, 12, 'N', 0, 0, 0, 57904, 3, 1, 57, 'No', 'No'),
           (2003, 57, 'Tallyvane Sample', 72670, 'Yarrow Flat Joint Unified', 5767001, 'Yarrow Flat High', 4, 'OPEN', 'UNIFIED', 'HIGH SCHOOL', 9, 12, 'N', 0, 0, 0, 57904, 0, 0, 57, 'No', 'No'),
           (2003, 57, 'Tallyvane Sample', 72670, 'Yarrow Flat Joint Unified', 5767002, 'Quarry Creek High', 4, 'OPEN', 'UNIFIED', 'HIGH SCHOOL', 9, 12, 'N', 0, 0, 0, 57904, 0, 0, 57, 'No', 'No'),
           (2003, 57, 'Tallyvane Sample', 72680, 'Zephyr Bend Unified', 0, NULL, 3, 'OPEN', 'UNIFIED', NULL, 0, 12, 'N', 0, 0, 0, 57904, 3, 1, 57, 'No', 'No'),
           (2003, 57, 'Tallyvane Sample', 72680, 'Zephyr Bend Unified', 5768001, 'Zephyr Bend High', 4, 'OPEN', 'UNIFIED', 'HIGH SCHOOL', 9, 12, 'N', 0, 0, 0, 57904, 0, 0, 57, 'No', 'No');

INSERT INTO "CONTACTS" ("id", "CONTACT", "USER_GROUP", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "PHONE", "FAX", "EMAIL", "FISCAL_YEAR")
    VALUES (46, 'Morgan Ellery', 3, 57, 72670, 0, '5305550146', '5305550147', 'morgan.ellery@example.org', 2003);

-- P-2 rows of Yarrow Flat (P-1 left empty for a start): allocations 10 (both of its schools) and 5 give the ROP's total 15.
INSERT INTO "ROCPSCHOOLREVLOCAL" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT", "ROCPTYPE", "ROPNAME", "ROPDISTNAME", "HIGHSCHOOL", "PriorYearConcurrentlyEnrolledAnnualROCP", "TotalGrades9to12ADASmallHighSchool", "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", "NumberROCPCertifiedEmployeesSmallHighSchool", "SDAllocatedROCPADA", "CERT_KEY")
    VALUES (2003, 2, 57, 72670, 5767001, 57904, 72670, 3, 'Yarrow Ridge Small Schools ROP', 'Yarrow Flat Joint Unified', 'Yarrow Flat High', 4.5, 180.25, 12.75, 1.5, 10, 0),
           (2003, 2, 57, 72670, 5767002, 57904, 72670, 3, 'Yarrow Ridge Small Schools ROP', 'Yarrow Flat Joint Unified', 'Quarry Creek High', 0, 96.5, 6.25, 0.5, 10, 0),
           (2003, 2, 57, 72670, 5768001, 57904, 72680, 3, 'Yarrow Ridge Small Schools ROP', 'Zephyr Bend Unified', 'Zephyr Bend High', 2, 140, 9.5, 1, 5, 0),
           (2003, 2, 57, 10577, 5730151, 57901, 72640, 1, 'Tallyvane County ROP', 'Millrace Valley Unified', 'Millrace Ridge High', 0, 120.5, 8.25, 1, 0, 0);
INSERT INTO "RocpSchoolRevLocalAda" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "EstAnnualROCPADA", "CERT_KEY")
    VALUES (2003, 2, 57, 72670, 0, 57904, 15, 0),
           (2003, 2, 57, 10577, 0, 57901, 310.5, 0);
