-- The county office's P-1 special-education tax shares of its two SELPA units, which P-2 may
-- copy.
INSERT INTO "SpEdTaxAlloc" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_SCHOOL_DISTRICT_ID", "ResSchoolDistName", "TaxPer", "TaxAmount", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 0, 57500, 'Tallyvane Sample SELPA', 40, 400, 0);
INSERT INTO "SpEdTaxAlloc" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_SCHOOL_DISTRICT_ID", "ResSchoolDistName", "TaxPer", "TaxAmount", "CERT_KEY")
    VALUES (2003, 1, 57, 10577, 5700010, 57510, 'Quarry Ridge SELPA', 30.25, 302.5, 0);
