-- ROC/P ADA by participating district (form 93): the ROC/P ADA an LEA estimates for each district
-- taking part in a ROC/P. ROP is the ROC/P's SCHOOL_DISTRICT_ID in qor_leas (LEA type 6),
-- ROP_DISTRICT the participating district's or county office's; the two names are kept as they
-- were when the row was added. SCHOOL_ID is always 0.
CREATE TABLE "RocpDistrict" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" SMALLINT,
    "ROP" INTEGER,
    "ROP_DISTRICT" INTEGER,
    "ROPNAME" TEXT(100),
    "ROPDISTNAME" TEXT(100),
    "AllocatedADA" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ROP", "ROP_DISTRICT")
);
