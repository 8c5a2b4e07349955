-- Skilled nursing facility placements (form 400): one row per facility in which an LEA placed
-- special-education students in a year and period. The facility texts are written once, when
-- the row is added; SelpaLocation is the county of the LEA's SELPA unit at that moment. A facility
-- without a licence number has an empty one: the key columns are never Null.
CREATE TABLE "SeSNF" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "NpsNpaTypeID" SMALLINT,
    "SelpaLocation" INTEGER NOT NULL,
    "SNFName" TEXT(85) NOT NULL,
    "SNFAddress" TEXT(30),
    "SNFCity" TEXT(20),
    "SNFState" TEXT(2),
    "SNFZip" TEXT(10),
    "SNFLicenseNumber" TEXT(20) NOT NULL DEFAULT '',
    "UserAddedSNF" SMALLINT,
    "ADA" DOUBLE,
    "SpEdCosts" DOUBLE,
    "StudentCount" DOUBLE,
    "RelatedCosts" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID",
                 "SelpaLocation", "SNFName", "SNFLicenseNumber")
);

-- The skilled nursing facility master, read only: delivered rows and rows flagged UserAdded -1.
CREATE TABLE "Qorsnf" (
    "snfLicenseNumber" TEXT(20) NOT NULL,
    "snfName" TEXT(85) NOT NULL,
    "snfAddress" TEXT(30),
    "snfCity" TEXT(20),
    "snfState" TEXT(2),
    "snfZip" TEXT(10),
    "UserAdded" SMALLINT,
    PRIMARY KEY ("snfLicenseNumber", "snfName")
);
