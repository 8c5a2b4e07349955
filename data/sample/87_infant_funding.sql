-- Infant funding of the sample SELPA administrative unit (57500), 2003, every period: its units
-- and justification, one district allocation, and three transfers (one in, two out).
INSERT INTO "InfantFunding" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "InAllocSDC1", "InAllocSDC2", "InAllocRs", "InAllocDIS", "InAllocTotal", "InOpSDC1", "InOpSDC2", "InOpRs", "InOpDIS", "InOpTotal", "InSeSDC1", "InSeSDC2", "InNSeSDC1", "InNSeSDC2", "InDTSCert", "InDTSClass", "InPmtType", "Justification", "CERT_KEY")
    SELECT 2003, p.id, 57, 57500, 0, 3, 2, 1.5, 1, 7.5, 3, 1, 1.5, 1, 6.5, 2, 1, 1, 1, 1.25, 0.5, 'SELPA AU',
           'One special day class with two aides moved to Cedarbrook Joint Unified, which took over the infant program of the north valley.', 6101
    FROM (SELECT 1 AS id UNION ALL SELECT 2 UNION ALL SELECT 3) p;
INSERT INTO "InfantFundingAllocation" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SelpaAUDist", "SelpaAUDistSchoolId", "P1AllocSDC1NSe", "P1AllocSDC1Se", "P1AllocSDC2Nse", "P1AllocSDC2Se", "P1AllocResSplt", "P1AllocDIS", "InDTSCert", "InDTSClass", "CERT_KEY")
    SELECT 2003, p.id, 57, 57500, 0, 72630, 0, 1, 2, 0, 2, 1.5, 1, 1.25, 0.5, 6102
    FROM (SELECT 1 AS id UNION ALL SELECT 2 UNION ALL SELECT 3) p;
INSERT INTO "InfantFundingTransfer" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TrType", "SelpaAU", "SelpaAuSchoolId", "SelpaDist", "SelpaDistSchoolId", "SelpaAuName", "SelpaDistrictName", "TrSDC1", "TrSDC2", "TrRs", "TrDIS", "CERT_KEY")
    SELECT 2003, p.id, 57, 57500, 0, t.tr, t.au, 0, t.dist, 0, t.auName, t.distName, t.sdc1, t.sdc2, t.rs, t.dis, 6103
    FROM (SELECT 1 AS id UNION ALL SELECT 2 UNION ALL SELECT 3) p,
         (SELECT 2 AS tr, 7 AS au, 'Ashgrove SELPA' AS auName, 61234 AS dist, 'Ashgrove Unified' AS distName, 1 AS sdc1, 0 AS sdc2, 0.5 AS rs, 0 AS dis
          UNION ALL SELECT 1, 58, 'Brindlemark SELPA', 58110, 'Brindlemark Elementary', 1234.5, 0, 0, -2
          UNION ALL SELECT 2, 7, 'Ashgrove SELPA', 61240, 'Ashgrove Valley Elementary', 0, 1, 0, 0) t;
