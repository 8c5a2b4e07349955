-- Miscellaneous funds (form 30) entered by the county auditor: one row per LEA, year, period and
-- county and district of residence, with the amounts A-1 to A-3 and the residence names and
-- district type copied from the LEA master when the row is made.

CREATE TABLE "TaxMisc" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "RES_COUNTY_ID" INTEGER,
    "RES_SCHOOL_DISTRICT_ID" INTEGER,
    "RoyaltiesBonuses" DOUBLE,
    "FederalStateCountyLieuofTaxe" DOUBLE,
    "Total" DOUBLE,
    "ResCountyName" TEXT(50),
    "ResSchoolDistName" TEXT(100),
    "ResDistrictType" TEXT(20),
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
                 "RES_SCHOOL_DISTRICT_ID")
);
