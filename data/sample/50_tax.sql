-- Tax locations of the sample county and two neighbouring counties, 56 (Ashgrove) and 58 (Harlow),
-- under the names their LEAs carry.
-- taxcoe: counties to which a county disburses taxes (name of the location county),
-- taxcoe1: counties from which a county receives taxes (name of the paying county),
-- taxsd2 and taxsd: county and district pairs for district taxes.

INSERT INTO "taxcoe" ("county_id", "loc_county_id", "county_name")
    VALUES (57, 57, 'Tallyvane Sample');
INSERT INTO "taxcoe" ("county_id", "loc_county_id", "county_name")
    VALUES (57, 56, 'Ashgrove');
INSERT INTO "taxcoe" ("county_id", "loc_county_id", "county_name")
    VALUES (57, 58, 'Harlow');

INSERT INTO "taxcoe1" ("county_id", "loc_county_id", "county_name")
    VALUES (57, 57, 'Tallyvane Sample');
INSERT INTO "taxcoe1" ("county_id", "loc_county_id", "county_name")
    VALUES (56, 57, 'Ashgrove');
INSERT INTO "taxcoe1" ("county_id", "loc_county_id", "county_name")
    VALUES (58, 57, 'Harlow');

INSERT INTO "taxsd2" ("county_id", "loc_county_id", "county_name")
    VALUES (57, 57, 'Tallyvane Sample');
INSERT INTO "taxsd2" ("county_id", "loc_county_id", "county_name")
    VALUES (56, 57, 'Ashgrove');
INSERT INTO "taxsd2" ("county_id", "loc_county_id", "county_name")
    VALUES (58, 57, 'Harlow');
INSERT INTO "taxsd2" ("county_id", "loc_county_id", "county_name")
    VALUES (57, 56, 'Tallyvane Sample');

INSERT INTO "taxsd" ("county_id", "loc_county_id", "county_name", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME")
    VALUES (56, 57, 'Ashgrove', 66910, 'Ashgrove Joint Unified');
INSERT INTO "taxsd" ("county_id", "loc_county_id", "county_name", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME")
    VALUES (56, 57, 'Ashgrove', 66925, 'Ashgrove Hills Elementary');
INSERT INTO "taxsd" ("county_id", "loc_county_id", "county_name", "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME")
    VALUES (58, 57, 'Harlow', 68130, 'Brindlemark Valley Unified');
