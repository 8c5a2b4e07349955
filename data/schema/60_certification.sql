-- Certification answers, certification statements, and the two saved queries that the LEA
-- status reports read.

-- Answers to the certification questions, one row per LEA, fiscal year, period and kind
-- ('COUNTY', 'DISTRICT', 'CHARTER', 'SELPA', 'TAX'). Qn1..Qn4 hold 1 for "Yes" and 0 for "No";
-- a kind writes only the questions it has. The names are the LEA's when the row was made.
CREATE TABLE "VelkLeaNotes" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "TYPE" TEXT(10),
    "SCHOOL_DISTRICT_NAME" TEXT(100),
    "SCHOOL_NAME" TEXT(100),
    "Qn1" SMALLINT,
    "Qn2" SMALLINT,
    "Qn3" SMALLINT,
    "Qn4" SMALLINT,
    "Qn1Comments" MEMO,
    "Qn2Comments" MEMO,
    "Qn3Comments" MEMO,
    "Qn4Comments" MEMO,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "TYPE")
);

-- Certification statement of a form group (the catalogue's FORM_NAME), per variant SNO:
-- 1 for the LEAs' own letters, 2 for the county office's pages.
CREATE TABLE "VELK_FORM_GROUP_CERT" (
    "FORM_GROUP" TEXT(50),
    "SNO" SMALLINT,
    "FORM_TITLE1" TEXT(150),
    "CERT_CONTENT" MEMO,
    PRIMARY KEY ("FORM_GROUP", "SNO")
);

-- The LEA table as the status reports read it: one row per LEA and fiscal year. A district that
-- also carries its SELPA administrative-unit row (LEA type 5) appears once, as the district.
CREATE VIEW "qor" AS
    SELECT l.* FROM "qor_leas" l
    WHERE l."LEA_TYPE" = (SELECT min(m."LEA_TYPE") FROM "qor_leas" m
                          WHERE m."FISCAL_YEAR" = l."FISCAL_YEAR" AND m."COUNTY_ID" = l."COUNTY_ID"
                            AND m."SCHOOL_DISTRICT_ID" = l."SCHOOL_DISTRICT_ID" AND m."SCHOOL_ID" = l."SCHOOL_ID");

-- The form status rows as the status reports read them.
CREATE VIEW "Status" AS
    SELECT "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD",
           "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER",
           "LAST_EXPORT_DATE", "LAST_IMPORT_DATE"
    FROM "LEA_FORMS_STATUS";
