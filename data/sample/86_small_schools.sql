-- Necessary small schools of 2003, P-2: Fox Run Elementary (Cedarbrook), Ridgeback High
-- (Tallyvane Union High) and Lantern Continuation High (Cedarbrook).
INSERT INTO "BRL_SD_NSES_ADA" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ELEM_ADA_GRADEK8", "NumberOfTeacher", "FundingModel", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730045, 88.4, 5, 1, 5101);
INSERT INTO "BRL_SD_NSHS_ADA" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "HIGH_ADA_GRADE9TO12", "NumberOfTeacher", "FundingModel", "CERT_KEY")
    VALUES (2003, 2, 57, 72620, 5730052, 241.6, 12, 1, 5102);
INSERT INTO "BRL_SD_NSCHS_ADA" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "HIGH_ADA", "NumberOfTeacher", "DATERAPPROVED", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730060, 64.25, 4, '2003-09-15', 5103);
