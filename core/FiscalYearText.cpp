/*
 * Builds the fiscal year and period names used in captions and messages, and puts the year texts
 * in place of a caption's tokens. The replacers work on a copy, so text without a token comes back
 * unchanged.
 */
#include "core/FiscalYearText.h"

namespace tv {

QString currentFiscalYearText(int year)
{
    // The last two digits of the next year, as the third and fourth characters of its text.
    return QStringLiteral("%1 - %2").arg(year).arg(QString::number(year + 1).mid(2, 2));
}

QString previousFiscalYearText(int year)
{
    return QStringLiteral("%1 - %2").arg(year - 1).arg(year);
}

QString priorPriorFiscalYearText(int year)
{
    return QStringLiteral("%1 - %2").arg(year - 2).arg(year - 1);
}

QString ReplaceFYTextCurrent(const QString& text, int year)
{
    QString result = text;
    return result.replace(QStringLiteral("$year$"), currentFiscalYearText(year), Qt::CaseSensitive);
}

QString ReplaceFYTextPrevious(const QString& text, int year)
{
    QString result = text;
    return result.replace(QStringLiteral("$pyear$"), previousFiscalYearText(year), Qt::CaseSensitive);
}

QString ReplaceFYTextPriorPrior(const QString& text, int year)
{
    QString result = text;
    return result.replace(QStringLiteral("$ppyear$"), priorPriorFiscalYearText(year), Qt::CaseSensitive);
}

// No token occurs inside another and the inserted texts hold no "$", so a later pass finds nothing
// to replace in what an earlier one wrote.
QString ReplaceFYTexts(const QString& text, int year)
{
    return ReplaceFYTextPriorPrior(ReplaceFYTextPrevious(ReplaceFYTextCurrent(text, year), year), year);
}

// The short year is cut from the text of the next year, which carries a century over: 1999 gives
// "FY 1999-00". It relies on four-digit years.
QString fiscalYearName(int year)
{
    return QStringLiteral("FY %1-%2").arg(year).arg(QString::number(year + 1).mid(2, 2));
}

QString periodName(int periodId)
{
    switch (periodId) {
    case 1: return QStringLiteral("P-1");
    case 2: return QStringLiteral("P-2");
    case 3: return QStringLiteral("Annual");
    default: return QStringLiteral("period %1").arg(periodId);
    }
}

QString yearAndPeriodName(int year, int periodId)
{
    return fiscalYearName(year) + QLatin1Char(' ') + periodName(periodId);
}

} // namespace tv
