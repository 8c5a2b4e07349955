-- Extraordinary cost pool claims: one row per student placed in a nonpublic school, claimed by
-- an LEA for a fiscal year and period. The claim screen writes the placement and the student's
-- figures; the cost pool batch writes ThreSmallOtherSELPA, Thre, ExcessCost and the key.
CREATE TABLE "SeCostPool" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "SelpaLocation" INTEGER,
    "Name" TEXT(100),
    "Address" TEXT(100),
    "City" TEXT(50),
    "State" TEXT(2),
    "Zip" TEXT(10),
    "LicenseNumber" TEXT(20),
    "UserAdded" SMALLINT,
    "TOLMERAStudentID" TEXT(12),
    "StudentBirthDate" DATETIME,
    "StudentPlacementDate" DATETIME,
    "TotalNonPubSinglePlace" DOUBLE,
    "ThreSmallSELPA" DOUBLE,
    "ThreSmallOtherSELPA" DOUBLE,
    "Thre" DOUBLE,
    "ExcessCost" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TOLMERAStudentID")
);
