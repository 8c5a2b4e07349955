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
-- The infant entitlement of the unit's two member districts, as the entitlement batch leaves it.
INSERT INTO "INFANTFUNDINGBP" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SelpaAuDist", "SelpaAuDistSchoolID", "CERT_KEY", "Actual_County", "SchoolDistrictName",
        "P1AllocSDC1Se", "P1AllocSDC1SeOp", "P1AllocSDC2Se", "P1AllocSDC2SeOp", "P1AllocResSplt", "P1AllocResSpltOp", "P1AllocDIS", "P1AllocDISop",
        "P2AllocSDC1Se", "P2AllocSDC1SeOp", "P2AllocSDC2Se", "P2AllocSDC2SeOp", "P2AllocResSplt", "P2AllocResSpltOp", "P2AllocDIS", "P2AllocDISop",
        "P1P2AllocSDC1Se", "P1P2AllocSDC1SeOp", "P1P2AllocSDC2Se", "P1P2AllocSDC2SeOp", "P1P2AllocResSplt", "P1P2AllocResSpltOp", "P1P2AllocDIS", "P1P2AllocDISOp",
        "P1P2TotalAlloc", "P1P2TotalOp", "COLASDC", "COLARSP", "COLADIS", "COLAAides", "SDCrate", "CYSDCrate", "RSPrate", "CYRSPrate",
        "DISrate", "CYDISrate", "AideRate", "CY1AideRate", "CY2AideRate", "SSR", "NSSSR", "SSSR",
        "C1", "C2", "C3", "C4", "C5", "C11", "C12", "C13", "C14", "C15", "C16", "C17")
    SELECT 2003, p.id, 57, 57500, 0, m.dist, 0, 6104, 57, m.name,
           m.u, m.u, 1, 1, 1.5, 1.5, 1, 1, m.u, m.u, 1, 1, 1.5, 1.5, 1, 1,
           m.u, m.u, 1, 1, 1.5, 1.5, 1, 1.25, m.u + 3.5, m.u + 3.75,
           812, 640, 455, 118, 41520, 42332, 32480, 33120, 12410, 12865, 9860, 9978, 19956, 0.1275, 0.1275, 0.2163,
           m.c1, 0, m.c1, 0, m.c1, 0, 0, 0, 0, 0, 0, m.c17
    FROM (SELECT 1 AS id UNION ALL SELECT 2 UNION ALL SELECT 3) p,
         (SELECT 72630 AS dist, 'Cedarbrook Joint Unified' AS name, 2 AS u, 56789 AS c1, 56789 AS c17
          UNION ALL SELECT 72610, 'Larkspur Hollow Elementary', 0.5, 1234.4, 1234.4) m;
INSERT INTO "EdpNumber" ("TableName", "lineItem1", "lineItem2") VALUES ('INFANTFUNDINGBP', 'IE-01', 'IE-02');
