-- Nonpublic school and agency placements with licensed children's institutions (form 101): one
-- row per placement of a SELPA. NpsNpaTypeID 0 is a nonpublic school (QorNps), 1 a nonpublic
-- agency (QorNpa); the institution is one of QorLci unless UserAddedLci is set. SelpaLocation is
-- the county of the LEA's SELPA unit when the row was added. The NPS and NPA rows share one status
-- row and one certificate number.
CREATE TABLE "SeNpsLci" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "NpsNpaTypeID" SMALLINT,
    "Name" TEXT(85),
    "Code" TEXT(9),
    "UserAddedNpsNpa" YESNO,
    "LCIName" TEXT(85),
    "LCIAddress" TEXT(30),
    "LCICity" TEXT(20),
    "LCIState" TEXT(2),
    "LCIZip" TEXT(10),
    "LCILicenseNumber" TEXT(20),
    "UserAddedLci" YESNO,
    "SelpaLocation" INTEGER,
    "ADA" DOUBLE,
    "TuitionCosts" DOUBLE,
    "RelatedCosts" DOUBLE,
    "PupilCount" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "Code",
                 "LCILicenseNumber", "SelpaLocation")
);
