-- Skilled nursing facilities (form 400) of two districts of the sample SELPA in 2003: the
-- master list (one facility flagged as added by a user, one address stored in capitals, a name
-- with an apostrophe) and the placements of P-1 and P-2. Tallyvane Union High placed in two
-- facilities that share a licence number and in one typed in without a licence number in P-1;
-- Millrace Valley Unified has no funds-transfer row, so its estimate deducts nothing.
INSERT INTO "Qorsnf" ("snfLicenseNumber", "snfName", "snfAddress", "snfCity", "snfState", "snfZip", "UserAdded")
    VALUES ('SNF-100221', 'Bayview Care Center', '410 Harbor Blvd', 'Port Alder', 'CA', '95501', 0);
INSERT INTO "Qorsnf" ("snfLicenseNumber", "snfName", "snfAddress", "snfCity", "snfState", "snfZip", "UserAdded")
    VALUES ('SNF-100221', 'Bayview Care Center West', '412 Harbor Blvd', 'Port Alder', 'CA', '95501', 0);
INSERT INTO "Qorsnf" ("snfLicenseNumber", "snfName", "snfAddress", "snfCity", "snfState", "snfZip", "UserAdded")
    VALUES ('SNF-200310', 'Pinecrest Convalescent Hospital', '12 MAIN ST', 'CEDARBROOK', 'ca', '95540', 0);
INSERT INTO "Qorsnf" ("snfLicenseNumber", "snfName", "snfAddress", "snfCity", "snfState", "snfZip", "UserAdded")
    VALUES ('SNF-300455', 'Meadowlark Nursing Center', '15 Meadow Ln', 'Larkspur', 'CA', '95560', -1);
INSERT INTO "Qorsnf" ("snfLicenseNumber", "snfName", "snfAddress", "snfCity", "snfState", "snfZip", "UserAdded")
    VALUES ('SNF-410077', 'Children''s Care Home', '9 Orchard Rd', 'Millrace', 'CA', '95570', NULL);

INSERT INTO "SeSNF" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "SelpaLocation", "SNFName", "SNFAddress", "SNFCity", "SNFState", "SNFZip", "SNFLicenseNumber", "UserAddedSNF", "ADA", "SpEdCosts", "StudentCount", "RelatedCosts", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 0, 0, 57, 'Bayview Care Center', '410 Harbor Blvd', 'Port Alder', 'CA', '95501', 'SNF-100221', 0, 1.25, 18500, 2, 1200, 0);
INSERT INTO "SeSNF" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "SelpaLocation", "SNFName", "SNFAddress", "SNFCity", "SNFState", "SNFZip", "SNFLicenseNumber", "UserAddedSNF", "ADA", "SpEdCosts", "StudentCount", "RelatedCosts", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 0, 0, 57, 'Bayview Care Center West', '412 Harbor Blvd', 'Port Alder', 'CA', '95501', 'SNF-100221', 0, 0.75, 9600, 1, 450, 0);
INSERT INTO "SeSNF" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "SelpaLocation", "SNFName", "SNFAddress", "SNFCity", "SNFState", "SNFZip", "SNFLicenseNumber", "UserAddedSNF", "ADA", "SpEdCosts", "StudentCount", "RelatedCosts", "CERT_KEY")
    VALUES (2003, 1, 57, 72620, 0, 0, 57, 'Harbor Rest Home', '3 Quay St', 'Reno', 'AV', '89501', '', -1, 0.5, 7200, 1, 300, 0);
INSERT INTO "SeSNF" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "SelpaLocation", "SNFName", "SNFAddress", "SNFCity", "SNFState", "SNFZip", "SNFLicenseNumber", "UserAddedSNF", "ADA", "SpEdCosts", "StudentCount", "RelatedCosts", "CERT_KEY")
    VALUES (2003, 2, 57, 72620, 0, 0, 57, 'Pinecrest Convalescent Hospital', '12 Main St', 'Cedarbrook', 'CA', '95540', 'SNF-200310', 0, 1, 14000, 1, 800, 0);
INSERT INTO "SeSNF" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "SelpaLocation", "SNFName", "SNFAddress", "SNFCity", "SNFState", "SNFZip", "SNFLicenseNumber", "UserAddedSNF", "ADA", "SpEdCosts", "StudentCount", "RelatedCosts", "CERT_KEY")
    VALUES (2003, 1, 57, 72640, 0, 0, 57, 'Children''s Care Home', '9 Orchard Rd', 'Millrace', 'CA', '95570', 'SNF-410077', 0, 2, 26000, 2, 1500, 0);
INSERT INTO "SeSNF" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "NpsNpaTypeID", "SelpaLocation", "SNFName", "SNFAddress", "SNFCity", "SNFState", "SNFZip", "SNFLicenseNumber", "UserAddedSNF", "ADA", "SpEdCosts", "StudentCount", "RelatedCosts", "CERT_KEY")
    VALUES (2003, 2, 57, 72640, 0, 0, 57, 'Children''s Care Home', '9 Orchard Rd', 'Millrace', 'CA', '95570', 'SNF-410077', 0, 2.5, 31000, 3, 1750, 0);

-- Tallyvane Union High's P-2 attendance of pupils placed in skilled nursing facilities, which the
-- SNF estimate deducts at the district's revenue limit per ADA.
UPDATE "ATT_SD" SET "SpEdSNF56836Elem" = 1.5, "SpEdSNF56836High" = 0.5
    WHERE "FISCAL_YEAR" = 2003 AND "PERIOD_ID" = 2 AND "COUNTY_ID" = 57 AND "SCHOOL_DISTRICT_ID" = 72620 AND "SCHOOL_ID" = 0;
