-- Correction reasons (code 0 means none and is never offered) and the sample component.

INSERT INTO "PY_CORRECTION_REASON" ("PY_REASON_CODE", "PY_REASON_DESC")
    VALUES (0, '');
INSERT INTO "PY_CORRECTION_REASON" ("PY_REASON_CODE", "PY_REASON_DESC")
    VALUES (1, 'Data entry error');
INSERT INTO "PY_CORRECTION_REASON" ("PY_REASON_CODE", "PY_REASON_DESC")
    VALUES (2, 'Audit finding');
INSERT INTO "PY_CORRECTION_REASON" ("PY_REASON_CODE", "PY_REASON_DESC")
    VALUES (3, 'Revised attendance records');
INSERT INTO "PY_CORRECTION_REASON" ("PY_REASON_CODE", "PY_REASON_DESC")
    VALUES (4, 'Late or corrected source data');
INSERT INTO "PY_CORRECTION_REASON" ("PY_REASON_CODE", "PY_REASON_DESC")
    VALUES (5, 'Calculation correction');
INSERT INTO "PY_CORRECTION_REASON" ("PY_REASON_CODE", "PY_REASON_DESC")
    VALUES (6, 'Other');

INSERT INTO "ComponentType" ("ComponentTypeID", "ComponentTypeName")
    VALUES (1, 'Validate');
INSERT INTO "ComponentType" ("ComponentTypeID", "ComponentTypeName")
    VALUES (2, 'Calculate');

INSERT INTO "ComponentConfiguration" ("ComponentTypeID", "Fiscal_Year", "Period_ID", "ComponentName")
    VALUES (1, 2003, 1, 'TallyvaneSample');
INSERT INTO "ComponentConfiguration" ("ComponentTypeID", "Fiscal_Year", "Period_ID", "ComponentName")
    VALUES (1, 2003, 2, 'TallyvaneSample');
INSERT INTO "ComponentConfiguration" ("ComponentTypeID", "Fiscal_Year", "Period_ID", "ComponentName")
    VALUES (1, 2003, 3, 'TallyvaneSample');
INSERT INTO "ComponentConfiguration" ("ComponentTypeID", "Fiscal_Year", "Period_ID", "ComponentName")
    VALUES (2, 2003, 1, 'TallyvaneSample');
INSERT INTO "ComponentConfiguration" ("ComponentTypeID", "Fiscal_Year", "Period_ID", "ComponentName")
    VALUES (2, 2003, 2, 'TallyvaneSample');
INSERT INTO "ComponentConfiguration" ("ComponentTypeID", "Fiscal_Year", "Period_ID", "ComponentName")
    VALUES (2, 2003, 3, 'TallyvaneSample');
