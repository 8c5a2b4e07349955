-- Gifted and talented education (form 28): the LEA's own row (school 0) with its participation
-- answer, and one row per participating charter school of the county (its own school id and
-- district, GateParticipation 0).
CREATE TABLE "Gate" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "GateParticipation" SMALLINT,
    "CERT_KEY" INTEGER,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID")
);
