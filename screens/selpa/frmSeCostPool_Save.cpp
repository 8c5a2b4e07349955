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

// A part of a typed date: its digits, with blanks (untyped places) on either side only.
int datePart(const QString& part)
{
    const QString digits = part.trimmed();
    if (digits.isEmpty())
        return -1;
    for (QChar c : digits) {
        if (!c.isDigit())
            return -1;
    }
    return digits.toInt();
}

} // namespace

QDate frmSeCostPool::IsValidClaimDate(const QString& text)
{
    QString typed = text;
    typed.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Nothing typed: both dates are required.
    if (typed.trimmed() == QLatin1String("/  /") || typed.size() != 10 || typed.at(2) != QLatin1Char('/') ||
        typed.at(5) != QLatin1Char('/'))
        return {};
    // Month first, then day, then the whole year: a part never slides into another, so "1_/5_/2004"
    // (typed with the slash moving on) is 5 January 2004, and 13/01/2004 or 02/30/2004 are none.
    const int month = datePart(typed.mid(0, 2));
    const int day = datePart(typed.mid(3, 2));
    const QString yearText = typed.mid(6, 4);
    const int year = yearText.trimmed().size() == 4 ? datePart(yearText) : -1;
    if (month < 1 || day < 1 || year < 100)
        return {};
    return QDate(year, month, day);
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
    // A date typed with the slash moving on ("1_/5_/2004") is stored as the day it names.
    ctlSeCostPool_11->txtStudentBirthDate->setDate(IsValidClaimDate(ctlSeCostPool_11->StudentBirthDate()));
    ctlSeCostPool_11->txtStudentPlacementDate->setDate(IsValidClaimDate(ctlSeCostPool_11->StudentPlacementDate()));
    return true;
}

