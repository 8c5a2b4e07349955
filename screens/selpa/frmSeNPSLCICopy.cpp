#include "screens/selpa/frmSeNPSLCICopy.h"

#include "core/FormStatus.h"
#include "core/MainWindowLink.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/Connection.h"

#include <QDateTime>
#include <QLabel>
#include <QListWidget>

namespace {

const QString kTable = QStringLiteral("SeNpsLci");
// The parts of a line are joined by the no-break space, which no code or name holds.
const QChar kPartSeparator(0x00A0);
const QString kLeaRows = QStringLiteral(" WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND "
                                        "PERIOD_ID = ? AND SCHOOL_ID = ?");
// `IS` so that an empty code or licence still finds its row.
const QString kRowKey = QStringLiteral(" AND NpsNpaTypeID IS ? AND Code IS ? AND LCILicenseNumber IS ? AND "
                                       "SelpaLocation IS ?");

QVariantList leaRows(const clsGlobalParam& g, int period)
{
    return {g.CountyID, g.DistrictID, g.ReportYear, period, g.SchoolId};
}

QVector<QPair<QString, QVariant>> priorRows(const clsGlobalParam& g)
{
    tv::Recordset rows = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT NpsNpaTypeID, Name, Code, LCIName, LCILicenseNumber, SelpaLocation FROM SeNpsLci") +
            kLeaRows + QStringLiteral(" ORDER BY NpsNpaTypeID, rowid"),
        leaRows(g, g.ReportPeriod - 1));
    QVector<QPair<QString, QVariant>> items;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QVariant type = rows.value(0);
        const QString typeText = !type.isNull() && type.toInt() == 0 ? QStringLiteral("NPS") : QStringLiteral("NPA");
        const QStringList parts{typeText, rows.value(1).toString(), rows.value(2).toString(), rows.value(3).toString(),
                                rows.value(4).toString()};
        items.append({parts.join(kPartSeparator), QVariantList{type, rows.value(2), rows.value(4), rows.value(5)}});
    }
    return items;
}

} // namespace

PriorPeriodCopy frmSeNPSLCICopy::npsLciCopy()
{
    PriorPeriodCopy c;
    c.module = QStringLiteral("frmSeNPSLCICopy");
    c.title = QStringLiteral("Copy NPS/LCI Data");
    c.leftCaption = QStringLiteral("NPS/LCI Data Captured from Prior Period");
    c.rightCaption = QStringLiteral("NPS/LCI Data to Copy to Current Period");
    c.copyCaption = QStringLiteral("&Copy NPS/LCI Data");
    c.closeQuestion = QStringLiteral("Do you want to save the data?");
    c.closeAsksWhenEmptied = true;
    c.nothingCopied =
        QStringLiteral("Nothing was copied: the placements chosen are no longer in the prior period of this LEA.");
    c.failureLead = QStringLiteral("Copying the NPS/LCI data failed. ");
    c.failureTail = QStringLiteral("\n\nNothing was copied; the current period's placements are as they were.");
    c.lockedWhenEmpty = true;
    c.load = &priorRows;
    c.copy = &frmSeNPSLCICopy::copyPlacements;
    return c;
}

frmSeNPSLCICopy::frmSeNPSLCICopy(const clsGlobalParam& context, QWidget* parent)
    : frmTaxCopy(context, npsLciCopy(), parent)
{
    Label1->setAlignment(Qt::AlignHCenter);
    Label2->setAlignment(Qt::AlignHCenter);
    // A line names the provider and the institution: wide enough to read one whole.
    for (QListWidget* list : {lstSchools, lstSelected})
        list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 70);
}

bool frmSeNPSLCICopy::copyPlacements(clsGlobalParam& g, const QVariantList& keys)
{
    bool any = false;
    for (const QVariant& item : keys) {
        const QVariantList key = item.toList();
        if (key.size() != 4)
            continue;
        // Each line copies the very row it was made from, also where two rows share a provider,
        // code and licence.
        if (copyRowToPeriod(kTable, kLeaRows + kRowKey, leaRows(g, g.ReportPeriod - 1) + key,
                            leaRows(g, g.ReportPeriod) + key, g.ReportPeriod))
            any = true;
    }
    if (!any)
        return false;

    // Both provider types share the form's keys, certificate number and status row.
    tv::Recordset period =
        clsDataAccess().GetRecordset(QStringLiteral("SELECT * FROM SeNpsLci") + kLeaRows, leaRows(g, g.ReportPeriod));
    recordCopy(g, kTable, period, true, false);
    return true;
}

bool frmSeNPSLCICopy::copyFromPriorPeriod(const clsGlobalParam& context, bool typeShown, QWidget* parent)
{
    // Any school of the LEA counts here; the dialog lists the context's school only.
    const tv::Recordset prior = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT 1 FROM SeNpsLci WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                       "AND PERIOD_ID = ? LIMIT 1"),
        {context.CountyID, context.DistrictID, context.ReportYear, context.ReportPeriod - 1});
    if (prior.eof()) {
        tv::showMessage(QStringLiteral("Data does not exist"));
        return false;
    }
    bDataCopied = false;
    {
        frmSeNPSLCICopy dialog(context, parent);
        tv::PromptService::instance().execDialog(dialog);
    }
    if (!bDataCopied)
        return false;
    bDataCopied = false;
    if (tv::MainWindowLink* main = tv::MainWindowLink::current()) {
        main->RefreshLEAs();
        main->refresh_dgForms();
        // The reload would leave the grid on its first LEA, not the one whose form is open.
        main->restoreLeaRow();
    }
    if (typeShown)
        tv::showMessage(QStringLiteral("Please refresh your screen by selecting Type again"));
    return true;
}
