-- Necessary small school funding model chosen by a county, carried by the exchange file.
CREATE TABLE "CountyModel" (
    "county_id" INTEGER,
    "school_district_id" INTEGER,
    "school_id" INTEGER,
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "FundingModel" SMALLINT,
    PRIMARY KEY ("county_id", "school_district_id", "school_id", "FISCAL_YEAR", "PERIOD_ID")
);
