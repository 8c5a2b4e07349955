-- Layout of each form's printed page: one row per cell (PAGE_NO is the form number, COLUMN_NO "A"
-- the first value column and "B" the second, FIELD_NAME the table column the cell shows). The
-- ASCII export labels its header lines from it; the ASCII import reads TABLE_NAME, FIELD_NAME,
-- LINE_ORDER and CT_FIELDS (cells computed from other fields carry their formula there).
CREATE TABLE "TABLE_INFO" (
    "PAGE_NO" INTEGER NOT NULL,
    "TABLE_NAME" TEXT(64) NOT NULL,
    "LINE_ORDER" INTEGER NOT NULL,
    "COLUMN_NO" TEXT(1) NOT NULL,
    "LINE_NAME" TEXT(20),
    "FIELD_NAME" TEXT(64),
    "CT_FIELDS" TEXT(255),
    PRIMARY KEY ("PAGE_NO", "TABLE_NAME", "LINE_ORDER", "COLUMN_NO")
);
