-- Property taxes (form 29) entered by the county auditor: one row per LEA, year, period, tax type
-- (0 county offices of residence, 1 school districts of residence) and residence entity, with
-- the thirteen amounts A-1 to A-13 and the residence names copied when the row is made.
CREATE TABLE "Tax" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "TaxType" SMALLINT,
    "RES_COUNTY_ID" INTEGER,
    "RES_SCHOOL_DISTRICT_ID" INTEGER,
    "Secured" DOUBLE,
    "Unsecured" DOUBLE,
    "HOX" DOUBLE,
    "Subventions" DOUBLE,
    "DistributionTimberYieldTax" DOUBLE,
    "DistributionPriorYearTax" DOUBLE,
    "ReleasePriorYearTaxImpound" DOUBLE,
    "SupplementalTax" DOUBLE,
    "EducationalRevenueAugmentationFund" DOUBLE,
    "PriorYearRestrictedMonie" DOUBLE,
    "Total" DOUBLE,
    "CollegeERAF" DOUBLE,
    "EstExcessERAF" DOUBLE,
    "ResCountyName" TEXT(50),
    "ResSchoolDistName" TEXT(100),
    "ResDistrictType" TEXT(20),
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TaxType", "RES_COUNTY_ID",
                 "RES_SCHOOL_DISTRICT_ID")
);
