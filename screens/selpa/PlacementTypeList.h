#pragma once

#include "shell/EntryScreen.h"

#include <QStringList>

// Entry screens whose rows come in provider types picked in a "Select Type" list (cboType),
// all types kept by one form: the nonpublic placements ("NPS", "NPA") and the skilled nursing
// facility placements ("SNF").
//
// How a screen declares it:
//  1. In its declaration: d.key = PlacementTypeScreen::placementKey(); d.kindList =
//     PlacementTypeScreen::placementTypeList(chosenAtOpening); multiRow with MoveButtons as usual.
//     chosenAtOpening false: nothing is read until the user picks a type; true: the first type
//     is picked as the screen opens (a screen with a single type).
//  2. Its host derives from PlacementTypeScreen instead of tv::EntryScreen and passes its type
//     names in list order; a type's place in the list is its number, which becomes NpsNpaType
//     and the rows' NpsNpaTypeID.
//  3. typeChosen() for what the screen does when a type is picked (captions of its page).
//     A screen that overrides commandAllowed, setCertificate or recordDeletion calls these.
//
// The rules: no rows before a type is picked; picking one sets NpsNpaType and loads that type's
// rows, telling "Click Add New to add a new record" when there are none (also after a delete
// emptied the type); Add New waits for a type; the form's status row, certificate number and
// count cover the rows of every type, after a save as after a delete, and the edit check gets
// them all; a delete empties the status row and takes the form's notes only when no row of any
// type is left.
class PlacementTypeScreen : public tv::EntryScreen {
    Q_OBJECT

public:
    // The LEA's record key and the type column, whose value is the type picked (NpsNpaType).
    static QVector<tv::EntryKeyColumn> placementKey(const QString& typeColumn = QStringLiteral("NpsNpaTypeID"));
    // The "Select Type" list.
    static tv::EntryKindList placementTypeList(bool chosenAtOpening = false);

    // The type picked: its place in the list, -1 before one is picked.
    int typeShown() const;

protected:
    PlacementTypeScreen(const tv::EntryScreenDeclaration& declaration, const clsGlobalParam& context,
                        const QStringList& typeNames, QWidget* parent = nullptr);

    virtual void typeChosen() {}
    // The form's rows of every type.
    tv::Recordset allTypeRows() const;
    // The count and certificate number of the LEA's rows of every type, as stored now.
    tv::StoredGroupKey storedAllTypes() const;

    QStringList kinds() const override { return m_typeNames; }
    tv::Recordset fetchRows() override;
    tv::Recordset editCheckRows() override { return allTypeRows(); }
    void setCertificate() override;
    void recordDeletion(bool rowsLeft) override;
    bool commandAllowed(const QString& name) const override;

private:
    void allTypesKey(QStringList& columns, QVariantList& values) const;

    QStringList m_typeNames;
};
