-- Form 27: Tallyvane Union High's ROC/P handicapped adults of P-2 (expenditures are reported in
-- the Annual period only); the county office has no row.
INSERT INTO "SE_ROZER_ROCPH" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "ADA_HADICAPPED_PERSONS", "ADA_DEAF_PERSONS", "ADA_ORTHO_HANDICAP", "ADA_TOT", "EXP_HADICAPPED_PERSONS", "EXP_DEAF_PERSONS", "EXP_ORTHO_HANDICAP", "EXP_TOT", "CERT_KEY")
    VALUES (2003, 2, 57, 72620, 0, 12.5, 3.25, 4, 19.75, 0, 0, 0, 0, NULL);

-- Form 48: Bright Meadow Charter's additional funding counts of P-2; the other charters have none.
INSERT INTO "EDS_CS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "PUPIL_FREE_MEAL", "ENGLISH_LEARNERS", "CERT_KEY")
    VALUES (2003, 2, 57, 72630, 5730011, 142, 37, NULL);
