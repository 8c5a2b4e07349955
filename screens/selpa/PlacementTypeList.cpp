/*
 * Keeps several types of rows under one form: the screen shows the rows of the type picked, while
 * count, certificate and status cover all types. The picked list index goes into the shared
 * NpsNpaType, which the key's last column reads when the screen's rows are fetched. The whole-form
 * methods use the same key without that last column.
 */
#include "screens/selpa/PlacementTypeList.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "core/PromptService.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "shell/CertKeys.h"

#include <QComboBox>
#include <QDateTime>

QVector<tv::EntryKeyColumn> PlacementTypeScreen::placementKey(const QString& typeColumn)
{
    QVector<tv::EntryKeyColumn> key = tv::EntryScreenDeclaration::leaRecordKey();
    // The function reads NpsNpaType each time it is called, so one declaration serves every type.
    // The column must stay last, because allTypesKey leaves out the last one.
    key.append({typeColumn, [](const clsGlobalParam&) { return QVariant(int(NpsNpaType)); }});
    return key;
}

tv::EntryKindList PlacementTypeScreen::placementTypeList(bool chosenAtOpening)
{
    return {QStringLiteral("cboType"), QStringLiteral("lblCaption"), QStringLiteral("Select Type"),
            QStringLiteral("Click Add New to add a new record"), chosenAtOpening};
}

// The names are stored only after the base constructor has run, so kinds() cannot supply them to
// code running inside that constructor.
PlacementTypeScreen::PlacementTypeScreen(const tv::EntryScreenDeclaration& declaration, const clsGlobalParam& context,
                                         const QStringList& typeNames, QWidget* parent)
    : tv::EntryScreen(declaration, context, parent), m_typeNames(typeNames)
{
}

int PlacementTypeScreen::typeShown() const
{
    // Gives -1 both when there is no list and when nothing is picked in it.
    return kindList() ? kindList()->currentIndex() : -1;
}

tv::Recordset PlacementTypeScreen::fetchRows()
{
    const int type = typeShown();
    if (type < 0)
        return {};
    // Must be set before typeChosen() and the base fetch, or both would work with the type picked
    // before.
    NpsNpaType = qint16(type);
    typeChosen();
    return EntryScreen::fetchRows();
}

void PlacementTypeScreen::allTypesKey(QStringList& columns, QVariantList& values) const
{
    // The record key without the type column, which is the last.
    const QVector<tv::EntryKeyColumn>& key = declaration().key;
    // Columns and values are appended in step, so each value matches its column's placeholder. A
    // key of six columns yields the first five.
    for (int i = 0; i + 1 < key.size(); ++i) {
        columns << key.at(i).column;
        values << key.at(i).value(GParam);
    }
}

tv::Recordset PlacementTypeScreen::allTypeRows() const
{
    QStringList columns;
    QVariantList values;
    allTypesKey(columns, values);
    QStringList terms;
    // Identifiers cannot be bound as parameters, so the names are quoted into the statement and
    // only the values are bound.
    for (const QString& column : columns)
        terms << tv::quoteIdentifier(column) + QStringLiteral(" = ?");
    const QString table = tv::sharedConnection().canonicalTable(declaration().table);
    return clsDataAccess().GetRecordset(QStringLiteral("SELECT * FROM ") + tv::quoteIdentifier(table) +
                                            QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND ")),
                                        values);
}

tv::StoredGroupKey PlacementTypeScreen::storedAllTypes() const
{
    QStringList columns;
    QVariantList values;
    allTypesKey(columns, values);
    return tv::storedGroupCertKey(declaration().table, columns, values);
}

void PlacementTypeScreen::setCertificate()
{
    // One status row for the form: its count and certificate number cover every type, as stored.
    const tv::StoredGroupKey all = storedAllTypes();
    GParam.NumRecord = qint16(all.rows);
    GParam.CertKey = all.key;
}

void PlacementTypeScreen::recordDeletion(bool /*rowsLeft: counted over every type below*/)
{
    // Counts again from the stored rows, because the type on screen may be empty while another
    // still has rows. If its last row is deleted and the other type keeps two, all.rows is 2 and
    // the form keeps its status and notes.
    const tv::StoredGroupKey all = storedAllTypes();
    GParam.NumRecord = qint16(all.rows);
    if (all.rows > 0) {
        GParam.CertKey = all.key;
        // Count, certificate and change time are put into GParam first, since the status update is
        // handed GParam.
        GParam.LastModifiedDate = tv::changeMoment(GParam);
        tv::UpdateSetCOEFormsStatus(GParam, false);
    } else {
        tv::UpdateSetCOEFormsStatus(GParam, true);
        tv::ForgetFormStatus(GParam);
        // Notes are looked up under the declared note form, or under the table name when none is
        // declared.
        const QString noteForm = declaration().noteForm.isEmpty() ? declaration().table : declaration().noteForm;
        tv::VelkNotesDeletion(GParam.ReportYear, GParam.DistrictID, GParam.CountyID, 0, noteForm, GParam.ReportPeriod);
    }
    resetDependentForms();
}

bool PlacementTypeScreen::commandAllowed(const QString& name) const
{
    // Without a type, a new row would have no valid value for its type column.
    if (name == QLatin1String("cmdAddNew"))
        return typeShown() >= 0;
    return true;
}
