-- Infant funding (form 102) of a SELPA administrative unit: the units row with its programmatic
-- justification, the units allocated to its districts and the units transferred in or out.
CREATE TABLE "InfantFunding" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "InAllocSDC1" DOUBLE, "InAllocSDC2" DOUBLE, "InAllocRs" DOUBLE, "InAllocDIS" DOUBLE, "InAllocTotal" DOUBLE,
    "InOpSDC1" DOUBLE, "InOpSDC2" DOUBLE, "InOpRs" DOUBLE, "InOpDIS" DOUBLE, "InOpTotal" DOUBLE,
    "InSeSDC1" DOUBLE, "InSeSDC2" DOUBLE,
    "InNSeSDC1" DOUBLE, "InNSeSDC2" DOUBLE,
    "InDTSCert" DOUBLE, "InDTSClass" DOUBLE,
    "InPmtType" TEXT,
    "Justification" TEXT,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID")
);

CREATE TABLE "InfantFundingAllocation" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "SelpaAUDist" INTEGER,
    "SelpaAUDistSchoolId" INTEGER,
    "P1AllocSDC1NSe" DOUBLE, "P1AllocSDC1Se" DOUBLE, "P1AllocSDC2Nse" DOUBLE, "P1AllocSDC2Se" DOUBLE,
    "P1AllocResSplt" DOUBLE, "P1AllocDIS" DOUBLE,
    "P1AllocSDC1NSeOp" DOUBLE, "P1AllocSDC1SeOp" DOUBLE, "P1AllocSDC2NseOp" DOUBLE, "P1AllocSDC2SeOp" DOUBLE,
    "P1AllocResSpltOp" DOUBLE, "P1AllocDISOp" DOUBLE,
    "P2AllocSDC1NSe" DOUBLE, "P2AllocSDC1Se" DOUBLE, "P2AllocSDC2Nse" DOUBLE, "P2AllocSDC2Se" DOUBLE,
    "P2AllocResSplt" DOUBLE, "P2AllocDIS" DOUBLE,
    "P2AllocSDC1NSeOp" DOUBLE, "P2AllocSDC1SeOp" DOUBLE, "P2AllocSDC2NseOp" DOUBLE, "P2AllocSDC2SeOp" DOUBLE,
    "P2AllocResSpltOp" DOUBLE, "P2AllocDISOp" DOUBLE,
    "InDTSCert" DOUBLE, "InDTSClass" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SelpaAUDist", "SelpaAUDistSchoolId")
);

-- TrType 1 transfers in, 2 transfers out.
CREATE TABLE "InfantFundingTransfer" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "TrType" SMALLINT,
    "SelpaAU" INTEGER,
    "SelpaAuSchoolId" INTEGER,
    "SelpaDist" INTEGER,
    "SelpaDistSchoolId" INTEGER,
    "SelpaAuName" TEXT,
    "SelpaDistrictName" TEXT,
    "TrSDC1" DOUBLE, "TrSDC2" DOUBLE, "TrRs" DOUBLE, "TrDIS" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TrType", "SelpaAU",
                 "SelpaAuSchoolId", "SelpaDist", "SelpaDistSchoolId")
);

-- The infant entitlement of each member district of a SELPA administrative unit, as the infant
-- entitlement batch leaves it: the unit's key, the member district, the units averaged over P-1
-- and P-2 (A lines), the rates and ratios (B lines) and the entitlement (C lines).
CREATE TABLE "INFANTFUNDINGBP" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "SelpaAuDist" INTEGER,
    "SelpaAuDistSchoolID" INTEGER,
    "CERT_KEY" INTEGER,
    "Actual_County" INTEGER,
    "SchoolDistrictName" TEXT,
    "P1AllocSDC1Se" DOUBLE, "P1AllocSDC1SeOp" DOUBLE, "P1AllocSDC2Se" DOUBLE, "P1AllocSDC2SeOp" DOUBLE,
    "P1AllocSDC1NSe" DOUBLE, "P1AllocSDC1NSeOp" DOUBLE, "P1AllocSDC2Nse" DOUBLE, "P1AllocSDC2NseOp" DOUBLE,
    "P1AllocResSplt" DOUBLE, "P1AllocResSpltOp" DOUBLE, "P1AllocDIS" DOUBLE, "P1AllocDISop" DOUBLE,
    "P2AllocSDC1Se" DOUBLE, "P2AllocSDC1SeOp" DOUBLE, "P2AllocSDC2Se" DOUBLE, "P2AllocSDC2SeOp" DOUBLE,
    "P2AllocSDC1NSe" DOUBLE, "P2AllocSDC1NSeOp" DOUBLE, "P2AllocSDC2Nse" DOUBLE, "P2AllocSDC2NseOp" DOUBLE,
    "P2AllocResSplt" DOUBLE, "P2AllocResSpltOp" DOUBLE, "P2AllocDIS" DOUBLE, "P2AllocDISop" DOUBLE,
    "P1P2AllocSDC1Se" DOUBLE, "P1P2AllocSDC1SeOp" DOUBLE, "P1P2AllocSDC2Se" DOUBLE, "P1P2AllocSDC2SeOp" DOUBLE,
    "P1P2AllocSDC1NSe" DOUBLE, "P1P2AllocSDC1NseOp" DOUBLE, "P1P2AllocSDC2Nse" DOUBLE, "P1P2AllocSDC2NseOp" DOUBLE,
    "P1P2AllocResSplt" DOUBLE, "P1P2AllocResSpltOp" DOUBLE, "P1P2AllocDIS" DOUBLE, "P1P2AllocDISOp" DOUBLE,
    "P1P2TotalAlloc" DOUBLE, "P1P2TotalOp" DOUBLE,
    "COLASDC" DOUBLE, "COLARSP" DOUBLE, "COLADIS" DOUBLE, "COLAAides" DOUBLE,
    "SDCrate" DOUBLE, "CYSDCrate" DOUBLE, "RSPrate" DOUBLE, "CYRSPrate" DOUBLE, "DISrate" DOUBLE, "CYDISrate" DOUBLE,
    "AideRate" DOUBLE, "CY1AideRate" DOUBLE, "CY2AideRate" DOUBLE,
    "SSR" DOUBLE, "NSSSR" DOUBLE, "SSSR" DOUBLE,
    "C1" DOUBLE, "C2" DOUBLE, "C3" DOUBLE, "C4" DOUBLE, "C5" DOUBLE, "C6" DOUBLE, "C7" DOUBLE, "C8" DOUBLE,
    "C9" DOUBLE, "C10" DOUBLE, "C11" DOUBLE, "C12" DOUBLE, "C13" DOUBLE, "C14" DOUBLE, "C15" DOUBLE, "C16" DOUBLE,
    "C17" DOUBLE,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SelpaAuDist", "SelpaAuDistSchoolID")
);
