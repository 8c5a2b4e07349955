-- District local revenue of the Annual 2003 batch: Cedarbrook without a property tax of its own
-- (its box shows 0) and with miscellaneous funds; Millrace Valley with both. Larkspur Hollow has none.
INSERT INTO "DistLoRev" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "LoPropTax", "MiscFund", "Total", "CERT_KEY")
    VALUES (2003, 3, 57, 72630, 0, NULL, 4321.5, 4321.5, NULL);
INSERT INTO "DistLoRev" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "LoPropTax", "MiscFund", "Total", "CERT_KEY")
    VALUES (2003, 3, 57, 72640, 0, 1250000, 0, 1250000, NULL);
