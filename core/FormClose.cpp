/*
 * Brings a form's certificate and status up to date when its screen closes, or resets the status
 * when the LEA has no rows left. OnFormClose keys each row, derives the form's number from those
 * keys and stores the status; ValidateDeleteFormStatus swaps the status row for a fresh one. Both
 * finish their database work in one transaction and only then touch the main window, which may be
 * absent.
 */
#include "core/FormClose.h"

#include "core/FormStatus.h"
#include "core/MainWindowLink.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsMyCRC32.h"
#include "core/clsTableCols.h"
#include "core/modCOE.h"
#include "core/modMain.h"

namespace tv {

namespace {
// Gives the name as the database has it, and turns an unknown form into a readable error before
// any statement is built with it.
QString formTable(Connection& c, const QString& formName)
{
    const QString table = c.canonicalTable(formName);
    if (table.isEmpty())
        throw DbError(QStringLiteral("The form table %1 does not exist.").arg(formName));
    return table;
}
} // namespace

void genRecCertKey(const clsGlobalParam& context, Recordset& rows)
{
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        SetCertKeysInRs(sharedConnection(), context.formname, rows, /*currentOnly=*/true,
                        clsGlobalParam::global().CountyID);
        rows.update();
    }
}

// The keys are joined as decimal text with nothing between them, so 15 and 27 are summed as "1527"
// and in the other order as "2715". The caller therefore has to supply the rows in the
// certificate's order.
qint32 genFormCertKey(Recordset& rows)
{
    if (rows.isEmpty())
        return 0;
    QString text;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QVariant key = rows.value(QStringLiteral("CERT_KEY"));
        if (key.isNull() || !key.isValid())
            throw DbError(QStringLiteral("Record %1 has no certification key.").arg(rows.absolutePosition()));
        text += QString::number(key.toLongLong());
    }
    return clsMyCRC32().GetCRC32(text);
}

void OnFormClose(clsGlobalParam& context)
{
    Connection& c = sharedConnection();
    const QString table = formTable(c, context.formname);
    QVariantList params;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(table)) + GetWhereClause(context, params);
    const int logon = context.LogonUserGroup;
    // For these logon groups the selection is narrowed to the LEA being worked on. Each value is
    // appended together with its condition, which keeps the placeholders and params in step.
    if (logon == 2 || logon == 7) {
        if (context.UserGroup == 3) {
            sql += QStringLiteral(" AND School_District_Id = ?");
            params << context.DistrictID;
        } else if (context.UserGroup == 4 || context.UserGroup == 6) {
            sql += QStringLiteral(" AND School_District_Id = ? AND School_Id = ?");
            params << context.DistrictID << context.SchoolId;
        }
    }
    // The rows in the order every certificate takes them (the sort-order text's columns, texts
    // as texts case aside), so the number is the one a save of the same rows gives.
    if (const QStringList keys = clsTableCols(&c).getPKeys(table).toStringList(); !keys.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + certificateOrder(keys);

    Transaction tx(c);
    // Opened live because genRecCertKey writes the keys back through this same recordset.
    Recordset rows = Recordset::open(c, sql, params, /*live=*/true);
    // Has to come first: genFormCertKey reads the keys stored here and throws on a row without
    // one. CertKey and NumRecord are then set before the context goes to UpdateFormStatus.
    genRecCertKey(context, rows);
    context.CertKey = genFormCertKey(rows);
    context.NumRecord = qint16(rows.recordCount());
    UpdateFormStatus(context);
    tx.commit();

    // Without a main window the saved work stands and there is simply nothing to refresh.
    MainWindowLink* main = MainWindowLink::current();
    if (!main)
        return;
    main->setMainEnabled(true);
    const QVariant category = c.scalar(QStringLiteral("SELECT CATEGORY FROM ZAV_VELK_FORMS WHERE FORM_NO = ?"),
                                       {context.FormNo});
    // Forms 29 to 31 are refreshed by their own number, others by their category, with "A" when
    // the form has no entry in the list.
    if (context.FormNo >= 29 && context.FormNo <= 31)
        main->refreshForms({context.FormNo}, QString());
    else
        main->refreshForms({}, category.isValid() ? category.toString() : QStringLiteral("A"));
}

void ValidateDeleteFormStatus(const clsGlobalParam& context)
{
    Connection& c = sharedConnection();
    // These five values follow the order of the placeholders in the where text below, and the form
    // number is added last. The insert further down relies on the same order for its columns.
    const QVariantList key{context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID,
                           context.SchoolId};
    const QString where = QStringLiteral(" WHERE fiscal_year = ? AND period_id = ? AND county_id = ? "
                                         "AND school_district_id = ? AND school_id = ?");
    Transaction tx(c);
    Recordset status = c.query(QStringLiteral("SELECT LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS") + where
                                   + QStringLiteral(" AND Form_No = ?"),
                               key + QVariantList{context.FormNo});
    // With no status row nothing is deleted or inserted, but the correction mark is still
    // recounted.
    if (!status.eof()) {
        // Rows of a form that was never saved are leftovers; the class size form keeps its own.
        if (status.value(0).isNull() && context.FormNo != 24)
            c.execute(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(formTable(c, context.formname))) + where,
                      key);
        // Deleting and inserting anew, rather than updating, also drops the values of columns the
        // insert does not name, the modified date among them.
        c.execute(QStringLiteral("DELETE FROM LEA_FORMS_STATUS") + where + QStringLiteral(" AND Form_No = ?"),
                  key + QVariantList{context.FormNo});
        c.execute(QStringLiteral("INSERT INTO LEA_FORMS_STATUS (fiscal_year, period_id, county_id, school_district_id, "
                                 "school_id, form_no, PY_REASON_CODE, PY_CORRECTION_NOTE, PY_FORMS_CORRECTED) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 0, NULL, 'No')"),
                  key + QVariantList{context.FormNo});
    }
    // The mark belongs to the LEA whose form was reset, not to whatever row the LEA grid shows.
    RecountLeaCorrection(context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID,
                         context.SchoolId);
    tx.commit();

    MainWindowLink* main = MainWindowLink::current();
    if (!main)
        return;
    main->RefreshLEAs();
    // From here on the global context decides, since the window shows the user's current selection
    // and not necessarily the form's LEA.
    switch (clsGlobalParam::global().UserGroup) {
    case 2:
        // With neither attendance list checked, no category is refreshed here; refresh_dgForms
        // below still runs.
        if (main->coeAttendanceChecked())
            main->refreshForms({}, QStringLiteral("A"));
        else if (main->charterAttendanceChecked())
            main->refreshForms({}, QStringLiteral("CA"));
        break;
    case 3:
        main->refreshForms({}, QStringLiteral("A"));
        break;
    case 4:
        main->refreshForms({}, QStringLiteral("CA"));
        break;
    default:
        break;
    }
    main->refresh_dgForms();
    // Pairs of logon group and current group. In these three the user works on an LEA of another
    // group than the logon's, and the grid's row is restored last, after the refreshes above.
    const QPair<int, int> groups{clsGlobalParam::global().LogonUserGroup, clsGlobalParam::global().UserGroup};
    if (groups == QPair<int, int>{3, 4} || groups == QPair<int, int>{2, 4} || groups == QPair<int, int>{2, 3})
        main->restoreLeaRow();
}

} // namespace tv
