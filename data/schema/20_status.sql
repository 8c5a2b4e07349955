-- Form status, notes, edit-check findings and exchange bookkeeping.

-- One status row per fiscal year, period, LEA and form. CERTIFICATE_NUMBER is the signed
-- 32-bit certificate number. The necessary small school forms rely on the SCHOOL_ID default.
CREATE TABLE "LEA_FORMS_STATUS" (
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER DEFAULT 0,
    "FORM_NO" INTEGER,
    "NUM_RECORD" SMALLINT,
    "NUM_ERROR" SMALLINT,
    "NUM_WARNING" SMALLINT,
    "LAST_EDIT_CHECK_DATE" DATETIME,
    "LAST_MODIFIED_DATE" DATETIME,
    "CERTIFICATE_NUMBER" INTEGER,
    "LAST_EXPORT_DATE" DATETIME,
    "LAST_IMPORT_DATE" DATETIME,
    "PY_FORMS_CORRECTED" TEXT(3),
    "PY_REASON_CODE" SMALLINT,
    "PY_CORRECTION_NOTE" MEMO,
    PRIMARY KEY ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO")
);

CREATE TABLE "VELK_FORM_NOTES" (
    "Fiscal_Year" INTEGER,
    "Period_ID" INTEGER,
    "County_ID" INTEGER,
    "School_District_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "FOrm_Name" TEXT(50),
    "FORM_NOTE" MEMO,
    PRIMARY KEY ("Fiscal_Year", "Period_ID", "County_ID", "School_District_ID", "SCHOOL_ID", "FOrm_Name")
);

-- Findings of the last edit check, filled by position, so the column order is fixed.
CREATE TABLE "Error_Log" (
    "FiscalYear" INTEGER,
    "PeriodID" INTEGER,
    "CountyID" INTEGER,
    "SchoolDistrictID" INTEGER,
    "SchoolID" INTEGER,
    "TableName" TEXT(30),
    "FieldName" TEXT(64),
    "WhereClause" TEXT(255),
    "ErrorCheck" TEXT(70),
    "FormNum" INTEGER,
    "Type" INTEGER,
    "EntityID" INTEGER,
    "LineName" TEXT(10),
    "ErrorMsg" MEMO,
    "ErrorType" TEXT(20),
    "WhereClauseDescription" TEXT(255),
    "ResCountyID" INTEGER,
    "ResSchoolID" INTEGER
);

-- Written positionally by the export: exactly these fifteen columns in this order.
CREATE TABLE "EXPORT_FILE_INFO" (
    "FORM_GROUP_NAME" TEXT(50),
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "COUNTY_ID" INTEGER,
    "SCHOOL_DISTRICT_ID" INTEGER,
    "SCHOOL_ID" INTEGER,
    "SCHOOL_NAME" TEXT(100),
    "SCHOOL_DISTRICT_NAME" TEXT(100),
    "CERTIFICATE" INTEGER,
    "CERTIFIED_DATE" DATETIME,
    "CONTACT" TEXT(50),
    "PHONE" TEXT(30),
    "FAX" TEXT(30),
    "EMAIL" TEXT(50),
    "IMPORTED" TEXT(10),
    PRIMARY KEY ("FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID")
);

-- Contact of an exporting LEA, carried in by the certified-data import.
CREATE TABLE "ImportContactInfo" (
    "county_id" INTEGER,
    "school_district_id" INTEGER,
    "school_id" INTEGER,
    "FISCAL_YEAR" INTEGER,
    "PERIOD_ID" INTEGER,
    "SCHOOL_DISTRICT_NAME" TEXT(100),
    "SCHOOL_NAME" TEXT(100),
    "CONTACT" TEXT(50),
    "PHONE" TEXT(30),
    "FAX" TEXT(30),
    "EMAIL" TEXT(50),
    "CERTIFIED_DATE" DATETIME,
    PRIMARY KEY ("county_id", "school_district_id", "school_id", "FISCAL_YEAR", "PERIOD_ID")
);
