/*
 * Runs the entry screen for the ADA estimated per ROC/P and district pair. The declaration
 * describes the table, page and buttons to the generic entry screen, which then calls the
 * overrides here to choose keys, show a row, write it and record a deletion. A new row gets its
 * owner names just before it is stored. After a deletion the form status is either cleared or
 * stamped anew, depending on whether rows remain.
 */
#include "screens/rocp/frmRocpDistrict.h"

#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "printing/modReports.h"
#include "screens/rocp/RocpDeclaration.h"
#include "screens/rocp/RocpOwnerHeader.h"
#include "screens/rocp/ctlRocpDistrict_1.h"
#include "screens/rocp/rptRocpDistrict.h"
#include "shell/EntryScreens.h"

#include <QDateTime>
#include <QPushButton>

const tv::EntryScreenDeclaration& frmRocpDistrict::formDeclaration()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const tv::EntryScreenDeclaration declared = [] {
        tv::rocp::RocpScreenShape shape;
        shape.menuSave = tv::EntryButtonState::Standard;
        shape.firstSeparator = QStringLiteral("mnuSep0");
        tv::EntryScreenDeclaration d = tv::rocp::rocpDeclaration(shape);
        d.module = QStringLiteral("frmRocpDistrict");
        d.table = QStringLiteral("RocpDistrict");
        d.printTable = d.table;
        d.key = tv::EntryScreenDeclaration::leaOwnKey();
        d.pages = {{QStringLiteral("ctlRocpDistrict_11"), QStringLiteral("ROC/P ADA"), kHelp,
                    tv::declaredPage<ctlRocpDistrict_1>(), true, false}};
        // The page adds no SetLEAType of its own.
        d.setsLeaType = false;
        d.saveStampsCheck = true;
        d.newRecord.table = d.table;
        // The dialog has no branch of its own for this table: it offers the choices of form 94.
        d.newRecord.formNo = 94;
        return d;
    }();
    return declared;
}

void frmRocpDistrict::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ROCPDISTRICT"), tv::EntryScreen::opener<frmRocpDistrict>());
    tv::report::registerReportDesigner(QStringLiteral("rptRocpDistrict"),
                                       [] { return std::make_unique<rptRocpDistrict>(); });
}

// The cast of page(0) relies on ctlRocpDistrict_1 being the first page declared above.
frmRocpDistrict::frmRocpDistrict(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsRocpDistrict(rows()),
      ctlRocpDistrict_11(static_cast<ctlRocpDistrict_1*>(page(0)))
{
    // The year has to be in place before load(), because the owner names are looked up with it.
    // Calling load() here and not in the base constructor lets its virtual calls reach this class.
    ctlRocpDistrict_11->setReportYear(GParam.ReportYear);
    load();
}


std::optional<NewRecKeys> frmRocpDistrict::chooseNewKeys()
{
    // A pair needs both owners, so a choice with county 19 but district 0 counts as no choice and
    // returns empty.
    std::optional<NewRecKeys> keys = tv::EntryScreen::chooseNewKeys();
    if (keys && (keys->countyId <= 0 || keys->districtId <= 0))
        keys.reset();
    return keys;
}

void frmRocpDistrict::rowShown()
{
    const bool row = hasRow();
    // Without a row both codes are empty, so the owners of the previous row do not stay on
    // display.
    ctlRocpDistrict_11->setROP(row ? rsRocpDistrict.value(QStringLiteral("ROP")).toString() : QString());
    ctlRocpDistrict_11->setROP_DISTRICT(row ? rsRocpDistrict.value(QStringLiteral("ROP_DISTRICT")).toString()
                                            : QString());
}

void frmRocpDistrict::writeRows()
{
    // Names are added for new rows only, and before the base class writes, so that they are stored
    // with the row.
    if (rsRocpDistrict.rowState() == tv::Recordset::RowState::Added)
        tv::rocp::nameNewPair(rsRocpDistrict, GParam.ReportYear);
    tv::EntryScreen::writeRows();
}

void frmRocpDistrict::recordDeletion(bool rowsLeft)
{
    // With the last pair gone the method ends after these two calls; the certificate, dates and
    // counts below are set only while rows remain.
    if (!rowsLeft) {
        // The form's notes stay with it.
        tv::UpdateSetCOEFormsStatus(GParam, true);
        tv::ForgetFormStatus(GParam);
        return;
    }
    // The delete is the form's latest change and, like a save, leaves it checked without errors.
    setCertificate();
    QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds, so 14:05:09.730 becomes 14:05:09. Both dates below take this one
    // value, which keeps the check from looking older than the change.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    GParam.LastModifiedDate = now;
    GParam.EditCheckDate = now;
    GParam.NumError = 0;
    GParam.NumWarning = 0;
    tv::UpdateCOEFormsStatus(GParam, true);
}
