#include "screens/selpa/PlacementTypeList.h"

#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"

#include <QComboBox>
#include <QDateTime>

namespace {

QDateTime wholeSecondsNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

} // namespace

QVector<tv::EntryKeyColumn> PlacementTypeScreen::placementKey(const QString& typeColumn)
{
    QVector<tv::EntryKeyColumn> key = tv::EntryScreenDeclaration::leaRecordKey();
    key.append({typeColumn, [](const clsGlobalParam&) { return QVariant(int(NpsNpaType)); }});
    return key;
}

tv::EntryKindList PlacementTypeScreen::placementTypeList(bool chosenAtOpening)
{
    return {QStringLiteral("cboType"), QStringLiteral("lblCaption"), QStringLiteral("Select Type"),
            QStringLiteral("Click Add New to add a new record"), chosenAtOpening};
}

PlacementTypeScreen::PlacementTypeScreen(const tv::EntryScreenDeclaration& declaration, const clsGlobalParam& context,
                                         const QStringList& typeNames, QWidget* parent)
    : tv::EntryScreen(declaration, context, parent), m_typeNames(typeNames)
{
}

int PlacementTypeScreen::typeShown() const
{
    return kindList() ? kindList()->currentIndex() : -1;
}

tv::Recordset PlacementTypeScreen::fetchRows()
{
    const int type = typeShown();
    if (type < 0)
        return {};
    NpsNpaType = qint16(type);
    typeChosen();
    return EntryScreen::fetchRows();
}

tv::Recordset PlacementTypeScreen::leaRows(bool otherTypes) const
{
    // The record key without the type column, which is the last.
    const QVector<tv::EntryKeyColumn>& key = declaration().key;
    QStringList terms;
    QVariantList values;
    for (int i = 0; i + 1 < key.size(); ++i) {
        terms << tv::quoteIdentifier(key.at(i).column) + QStringLiteral(" = ?");
        values << key.at(i).value(GParam);
    }
    const QString table = tv::sharedConnection().canonicalTable(declaration().table);
    const QString select = QStringLiteral("SELECT * FROM ") + tv::quoteIdentifier(table) + QStringLiteral(" WHERE ") +
                           terms.join(QStringLiteral(" AND "));
    if (!otherTypes)
        return clsDataAccess().GetRecordset(select, values);
    // Every type but the one shown ("IS NOT"), as three ranges of the key's index, so the rows of
    // the type shown are not read to be passed over.
    const QString type = tv::quoteIdentifier(key.last().column);
    const QVariant shown = key.last().value(GParam);
    QVariantList all = values;
    all << values << shown << values << shown;
    return clsDataAccess().GetRecordset(select + QStringLiteral(" AND %1 IS NULL UNION ALL ").arg(type) + select +
                                            QStringLiteral(" AND %1 < ? UNION ALL ").arg(type) + select +
                                            QStringLiteral(" AND %1 > ?").arg(type),
                                        all);
}

tv::Recordset PlacementTypeScreen::allTypeRows() const
{
    return leaRows(false);
}

void PlacementTypeScreen::setCertificate()
{
    // One status row for the form: its count and certificate number cover every type. The rows
    // of the type shown are the screen's own, just written with their keys; only the other
    // types' rows are read and put beside them.
    const QString order = GetSortOrder(GParam, declaration().table);
    const tv::Recordset others = leaRows(true);
    tv::Recordset all = rows();
    bool tied = all.fieldNames() != others.fieldNames();
    if (!tied) {
        for (int row = 0; row < others.storedRowCount(); ++row) {
            QVector<QVariant> values;
            values.reserve(others.fieldCount());
            for (int field = 0; field < others.fieldCount(); ++field)
                values << others.storedValue(row, field);
            all.appendStoredRow(values);
        }
        GParam.NumRecord = qint16(all.recordCount());
        GParam.CertKey = GetGroupCertKey(all, order, &tied);
    }
    // Rows equal in every key column are placed by the order they are read in, which rows put
    // together here need not have: then all of them are read as stored.
    if (tied) {
        all = allTypeRows();
        GParam.NumRecord = qint16(all.recordCount());
        GParam.CertKey = GetGroupCertKey(all, order);
    }
}

void PlacementTypeScreen::recordDeletion(bool rowsLeft)
{
    tv::Recordset all = allTypeRows();
    GParam.NumRecord = qint16(all.recordCount());
    if (all.recordCount() > 0) {
        GParam.CertKey = GetGroupCertKey(all, GetSortOrder(GParam, declaration().table));
        GParam.LastModifiedDate = wholeSecondsNow();
        tv::UpdateSetCOEFormsStatus(GParam, false);
    } else {
        tv::UpdateSetCOEFormsStatus(GParam, true);
        tv::ForgetFormStatus(GParam);
        const QString noteForm = declaration().noteForm.isEmpty() ? declaration().table : declaration().noteForm;
        tv::VelkNotesDeletion(GParam.ReportYear, GParam.DistrictID, GParam.CountyID, 0, noteForm, GParam.ReportPeriod);
    }
    resetDependentForms();
    m_typeEmptied = !rowsLeft;
}

void PlacementTypeScreen::rowShown()
{
    // Told once the delete that emptied the type has committed and its rows were read again.
    const bool emptied = m_typeEmptied && !hasRow();
    m_typeEmptied = false;
    if (emptied)
        tv::showMessage(QStringLiteral("Click Add New to add a new record"));
}

bool PlacementTypeScreen::commandAllowed(const QString& name) const
{
    if (name == QLatin1String("cmdAddNew"))
        return typeShown() >= 0;
    return true;
}
