-- The infant allocation of the sample SELPA unit (57500) in 2003 P-2 for three member districts
-- (Cedarbrook Joint Unified's row is in 87_infant_funding.sql), and a second SELPA unit in county
-- 56 with a member district of its own region, which the unit's transfers can name.
INSERT INTO "qor_leas" ("FISCAL_YEAR", "COUNTY_ID", "COUNTY_NAME", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_ID", "SCHOOL_NAME", "LEA_TYPE", "STAT_TYPE", "DISTRICT_TYPE", "LOWEST_GRADE", "HIGHEST_GRADE", "AU_COUNTY", "SELPA_NAME", "SELPA_AU_NAME", "SELPA_AU_REGION", "SELPA_DISTRICTREGION", "AllocationProgram", "InfantProgram", "SELECTED", "PY_LEA_CORRECTED")
VALUES
    (2003, 56, 'Ashgrove', 56500, 'Ashgrove Valley SELPA', 0, NULL, 5, 'OPEN', 'SELPA AU', 0, 12, 56, 'Ashgrove Valley SELPA', 'Ashgrove Valley SELPA', '5601', '5601', -1, -1, 'No', 'No'),
    (2003, 56, 'Ashgrove', 66940, 'Fernwick Creek Elementary', 0, NULL, 3, 'OPEN', 'ELEMENTARY', 0, 8, 56, 'Ashgrove Valley SELPA', 'Ashgrove Valley SELPA', '5601', '560101', -1, 0, 'No', 'No');
INSERT INTO "InfantFundingAllocation" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SelpaAUDist", "SelpaAUDistSchoolId",
        "P1AllocSDC1Se", "P1AllocSDC1SeOp", "P1AllocSDC2Se", "P1AllocSDC2SeOp", "P1AllocSDC1NSe", "P1AllocSDC1NSeOp", "P1AllocSDC2Nse", "P1AllocSDC2NseOp", "P1AllocResSplt", "P1AllocResSpltOp", "P1AllocDIS", "P1AllocDISOp",
        "P2AllocSDC1Se", "P2AllocSDC1SeOp", "P2AllocSDC2Se", "P2AllocSDC2SeOp", "P2AllocSDC1NSe", "P2AllocSDC1NSeOp", "P2AllocSDC2Nse", "P2AllocSDC2NseOp", "P2AllocResSplt", "P2AllocResSpltOp", "P2AllocDIS", "P2AllocDISOp",
        "InDTSCert", "InDTSClass", "CERT_KEY")
VALUES
    (2003, 2, 57, 57500, 0, 72610, 0, 1, 1, 0.5, 0.5, 0, 0, 0, 0, 0.5, 0.25, 1, 1, 1, 1, 0.5, 0.5, 0, 0, 0, 0, 0.5, 0.5, 1, 0.75, 0.5, 0.25, 6105),
    (2003, 2, 57, 57500, 0, 72620, 0, 0, 0, 0, 0, 1.5, 1.5, 1, 1, 0, 0, 0.25, 0.25, 0, 0, 0, 0, 1.5, 1.25, 1, 1, 0, 0, 0.25, 0.25, 0.25, 0, 6106);
-- The infant entitlement report in the catalogue, listed by the SELPA print menu (SELPA 'Ss3').
INSERT INTO "ZAV_VELK_FORMS" ("FORM_NO", "FORM_NAME", "FORM_DISPLAY_NAME", "FORM_TITLE1", "CATEGORY", "COE", "SCHD", "CHARTER", "SELPA", "REPORTING_PERIOD", "PROGRAM_TYPE", "SELECTED", "FY_2003")
    VALUES (1020, 'InfantFundingBP', 'Infant Entitlement', 'Infant Entitlement', 'R', 'N', 'N', 'N', 'Ss3', 'P-1,P-2,Annual', 5, 'No', 'Y');
