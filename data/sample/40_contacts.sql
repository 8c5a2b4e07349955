-- One contact per user group: 2 county office, 3 school district, 4 charter school, 5 SELPA,
-- 7 county auditor. Phone and fax hold the typed digits only.

INSERT INTO "CONTACTS" ("id", "CONTACT", "USER_GROUP", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "PHONE", "FAX", "EMAIL", "FISCAL_YEAR")
    VALUES (1, 'Avery Lindqvist', 2, 57, 10577, 0, '5305550101', '5305550190', 'avery.lindqvist@example.org', 2003);
INSERT INTO "CONTACTS" ("id", "CONTACT", "USER_GROUP", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "PHONE", "FAX", "EMAIL", "FISCAL_YEAR")
    VALUES (2, 'Jordan Okafor', 3, 57, 72630, 0, '53055501221234', '5305550191', 'jordan.okafor@example.org', 2003);
INSERT INTO "CONTACTS" ("id", "CONTACT", "USER_GROUP", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "PHONE", "FAX", "EMAIL", "FISCAL_YEAR")
    VALUES (3, 'Morgan Tresslar', 4, 57, 72630, 5730011, '5305550143', '', 'morgan.tresslar@example.org', 2003);
INSERT INTO "CONTACTS" ("id", "CONTACT", "USER_GROUP", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "PHONE", "FAX", "EMAIL", "FISCAL_YEAR")
    VALUES (4, 'Casey Whitfield', 5, 57, 57500, 0, '5305550164', '5305550192', 'casey.whitfield@example.org', 2003);
INSERT INTO "CONTACTS" ("id", "CONTACT", "USER_GROUP", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "PHONE", "FAX", "EMAIL", "FISCAL_YEAR")
    VALUES (5, 'Riley Castellanos', 7, 57, 10577, 0, '5305550185', '5305550193', 'riley.castellanos@example.org', 2003);
