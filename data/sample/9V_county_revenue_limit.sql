-- The sample county office's county revenue limit data (form 90) of P-1: A-3 is Marbrook's line,
-- so it stays 0 here; B-4 is entered in Annual only.
INSERT INTO "CountyRevenueLimitFormO" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NumberOfElementaryClass", "PELRACOE", "MbPELRACOE", "ReceiptsCountyBoardSupervisors", "FederalCategoricalAidOtherThanSpecialEducation", "ApprovedWaiverAmount", "DaysofOperation", "AppPgmCapHrs", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 12.5, 1480, 0, 2750000, 415000, 2, 0, 3600, NULL);
