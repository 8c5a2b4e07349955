// Form 100's save: the checks of a claim in their order.

#include "screens/selpa/frmSeCostPool.h"

#include "core/PromptService.h"
#include "platform/MaskDateBox.h"
#include "screens/selpa/ctlSeCostPool_1.h"

#include <QDate>

namespace {

const QString kInvalidDate = QStringLiteral("Invalid date provided");
const QString kMissingIdentifier = QStringLiteral("Must enter a TOLMERA Student ID");
const QString kIdentifierTaken = QStringLiteral("TOLMERA Student ID already exists");

} // namespace

QDate frmSeCostPool::IsValidClaimDate(const QString& text)
{
    // Both dates are required: nothing typed is no date. Month first, then day, then the whole
    // year, as the box reads them: 13/01/2004 or 02/30/2004 are none.
    return tv::MaskDateBox::typedDate(text);
}

bool frmSeCostPool::identifierTaken(const QString& identifier) const
{
    // Every save compares with the other claims of the LEA, year and period, not only an
    // addition: the identifier tells the claims apart.
    tv::Recordset others = rsSeCostPool;
    const int shown = rsSeCostPool.absolutePosition();
    int position = 0;
    for (others.moveFirst(); !others.eof(); others.moveNext()) {
        ++position;
        if (position == shown)
            continue;
        const QVariant stored = others.value(QStringLiteral("TOLMERAStudentID"));
        if (!stored.isNull() && stored.toString() == identifier)
            return true;
    }
    return false;
}

QString frmSeCostPool::saveRefusal() const
{
    if (!IsValidClaimDate(ctlSeCostPool_11->StudentBirthDate()).isValid() ||
        !IsValidClaimDate(ctlSeCostPool_11->StudentPlacementDate()).isValid())
        return kInvalidDate;
    // An identifier of blanks identifies nobody.
    const QString identifier = ctlSeCostPool_11->TOLMERAStudentID();
    if (identifier.trimmed().isEmpty())
        return kMissingIdentifier;
    if (identifierTaken(identifier))
        return kIdentifierTaken;
    return {};
}

bool frmSeCostPool::beforeSave(bool)
{
    const QString refusal = saveRefusal();
    if (!refusal.isEmpty()) {
        tv::showMessage(refusal);
        return false;
    }
    // A date typed without its zeros ("6_/03/1998") is shown and stored as the day it names.
    ctlSeCostPool_11->txtStudentBirthDate->setDate(IsValidClaimDate(ctlSeCostPool_11->StudentBirthDate()));
    ctlSeCostPool_11->txtStudentPlacementDate->setDate(IsValidClaimDate(ctlSeCostPool_11->StudentPlacementDate()));
    return true;
}

