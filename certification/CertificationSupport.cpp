/*
 * Lists in plain words what a status row still lacks for certification; the yes/no tests only look
 * at that list, so a test and its message always agree. The edit-check part takes four bare
 * values, and the row-based function adds the export and import dates to it. The remaining
 * functions build label texts for the printed pages, and two guards undo the disabled main window
 * and the wait message when they leave scope.
 */
#include "certification/CertificationSupport.h"

#include "core/AppInfo.h"
#include "core/MainWindowLink.h"
#include "core/PromptService.h"
#include "core/FormStatus.h"
#include "core/clsGlobalParam.h"
#include "core/frmWait.h"
#include "core/modCOE.h"
#include "platform/VbFormat.h"
#include "printing/ReportRenderer.h"
#include "printing/modReports.h"

namespace tv::certification {

namespace {

// Text of blanks only counts as empty, so a stored "  " is treated like null.
bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// The status dates are readings of the clock that wrote them, ordered as readings.
QDateTime dateOf(const QVariant& v) { return tv::statusReading(v); }

} // namespace

QVector<EditCheckShortfall> editCheckLacks(const QVariant& records, const QVariant& errors, const QVariant& checkedOn,
                                           const QVariant& changedOn)
{
    // An empty or unreadable date counts as missing.
    const QDateTime checked = isEmptyValue(checkedOn) ? QDateTime() : dateOf(checkedOn);
    const QDateTime changed = isEmptyValue(changedOn) ? QDateTime() : dateOf(changedOn);
    const bool noRecords = isEmptyValue(records) || vb::CDbl(records) <= 0;
    // A form with neither records nor a change date gets this one entry and no others. With zero
    // records but a valid change date the code goes on and reports "no records" instead.
    if (noRecords && !changed.isValid())
        return {{EditCheckLack::NothingSaved, QStringLiteral("nothing saved")}};
    QVector<EditCheckShortfall> lacks;
    if (noRecords)
        lacks.append({EditCheckLack::NoRecords, QStringLiteral("no records")});
    if (!changed.isValid())
        lacks.append({EditCheckLack::NoChangeDate, QStringLiteral("no date of its last change")});
    // These are alternatives, so at most one is reported. With 3 errors and a change after the
    // check, only "3 edit-check error(s)" appears; the staleness shows once the errors are gone.
    if (isEmptyValue(errors) || !checked.isValid())
        lacks.append({EditCheckLack::NoEditCheck, QStringLiteral("no edit check")});
    else if (vb::CDbl(errors) != 0)
        lacks.append({EditCheckLack::Errors, QStringLiteral("%1 edit-check error(s)").arg(vb::CDbl(errors))});
    else if (!tv::checkCoversChange(checkedOn, changedOn))
        lacks.append({EditCheckLack::ChangedAfterCheck, QStringLiteral("changed after its edit check")});
    return lacks;
}

QStringList editCheckShortfalls(const QVariant& records, const QVariant& errors, const QVariant& checkedOn,
                                const QVariant& changedOn)
{
    QStringList words;
    for (const EditCheckShortfall& lack : editCheckLacks(records, errors, checkedOn, changedOn))
        words << lack.words;
    return words;
}

QStringList certificationShortfalls(const Recordset& status)
{
    // Must stay the same, character for character, as the phrase in editCheckLacks: the
    // comparisons here and in neverSaved recognise the state by its words.
    const QStringList nothingSaved{QStringLiteral("nothing saved")};
    if (status.isEmpty() || status.eof() || status.bof())
        return nothingSaved;
    const QVariant checkedOn = status.value(QStringLiteral("LAST_EDIT_CHECK_DATE"));
    QStringList lacks = editCheckShortfalls(status.value(QStringLiteral("NUM_RECORD")),
                                            status.value(QStringLiteral("NUM_ERROR")), checkedOn,
                                            status.value(QStringLiteral("LAST_MODIFIED_DATE")));
    // Going on would add "no export date", and neverSaved, which expects exactly this one entry,
    // would then answer false.
    if (lacks == nothingSaved)
        return lacks;
    const QVariant imported = status.value(QStringLiteral("LAST_IMPORT_DATE"));
    const QVariant exportedOn = status.value(QStringLiteral("LAST_EXPORT_DATE"));
    const QDateTime checked = isEmptyValue(checkedOn) ? QDateTime() : dateOf(checkedOn);
    const QDateTime exported = isEmptyValue(exportedOn) ? QDateTime() : dateOf(exportedOn);
    // One export complaint at most, the first that applies. Exported 09:00, imported 09:30 and
    // checked 10:00 gives only "edit-checked again after its export". An import date that is
    // filled in but unreadable counts against the export.
    if (!exported.isValid())
        lacks << QStringLiteral("no export date");
    else if (checked.isValid() && exported < checked)
        lacks << QStringLiteral("edit-checked again after its export");
    else if (!isEmptyValue(imported) && (!dateOf(imported).isValid() || exported < dateOf(imported)))
        lacks << QStringLiteral("imported after its export");
    return lacks;
}

bool neverSaved(const Recordset& status)
{
    return certificationShortfalls(status) == QStringList{QStringLiteral("nothing saved")};
}

bool certificationTestPasses(const Recordset& status)
{
    return certificationShortfalls(status).isEmpty();
}

QString logTimeText(const QDateTime& at)
{
    return vb::Format(at, QStringLiteral("mmm")) + QLatin1Char('-') + vb::Format(at, QStringLiteral("dd")) +
           QLatin1Char('-') + vb::Format(at, QStringLiteral("yyyy")) + QLatin1Char(' ') +
           at.toString(QStringLiteral("HH:mm:ss"));
}

QString contactPhoneText(const QString& digits)
{
    // mid() past the end gives empty text, so a number without an extension, "5305550101", becomes
    // "(530)555-0101 * ", and empty digits leave just the punctuation.
    return QStringLiteral("(") + digits.mid(0, 3) + QStringLiteral(")") + digits.mid(3, 3) + QStringLiteral("-") +
           digits.mid(6, 4) + QStringLiteral(" * ") + digits.mid(10, 4);
}

QString certificateHex(const QVariant& number)
{
    // Only the low 32 bits are kept, so 4294967295 and -1 give the same text.
    return tv::certificateNumberText(qint32(number.toLongLong()));
}

QString fiscalYearLabel(const clsGlobalParam& context)
{
    return QStringLiteral("Fiscal Year: ") + context.FiscalYearText.mid(2);
}

QString versionLabel(const clsGlobalParam& context)
{
    return QString::number(context.ReportYear) + QLatin1Char('-') + tv::versionText();
}

QString footerTitle(bool withCorrections)
{
    return tv::report::productLine(clsGlobalParam::global().ReconciliationMode || clsGlobalParam::global().ForecastingMode, withCorrections);
}

MainWindowDisabled::MainWindowDisabled()
{
    if (MainWindowLink* link = MainWindowLink::current())
        link->setMainEnabled(false);
}

MainWindowDisabled::~MainWindowDisabled()
{
    // The link is asked for again here instead of being remembered, because the main window may
    // have gone since the constructor ran.
    if (MainWindowLink* link = MainWindowLink::current())
        link->setMainEnabled(true);
}

WaitMessage::WaitMessage(const QString& text)
{
    tv::ShowWaitMsg(text);
}

WaitMessage::~WaitMessage()
{
    close();
}

void WaitMessage::close()
{
    // The flag lets close() be called early and again by the destructor; the second call leaves
    // alone any message shown in between.
    if (m_open)
        tv::ShowWaitMsg(QString());
    m_open = false;
}

QString printDirect(tv::report::Report& report)
{
    if (report.PrintReport())
        return {};
    // An empty result means success, so a failure without an error text must be given one.
    return report.lastError().isEmpty() ? QStringLiteral("The report could not be printed.") : report.lastError();
}

} // namespace tv::certification
