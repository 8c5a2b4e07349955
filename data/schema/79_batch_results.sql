-- District local revenue, the result of the batch's local revenue step: one row per district, year
-- and period (school 0). The batch screen shows its property tax and miscellaneous funds in the
-- tax boxes of a district logon.
CREATE TABLE "DistLoRev" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "LoPropTax" DOUBLE,
    "MiscFund" DOUBLE,
    "Total" DOUBLE,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID")
);
