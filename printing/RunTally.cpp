/*
 * Counts what a print run failed to print or found empty, and words the run's closing line.
 * Tallies stack through one static pointer: the constructor makes the new tally current and the
 * destructor gives the place back to the one before it. The log functions write to strPrintLog and
 * pass failures and empty results to the current tally, if there is one. A mark taken before a
 * step lets a rewind take back both its entries and its printed reports.
 */
#include "printing/RunTally.h"

#include "core/PromptService.h"
#include "printing/ReportRenderer.h"
#include "printing/mPrintForm.h"

namespace tv::printing {

namespace {

RunTally*& currentTally()
{
    static RunTally* tally = nullptr;
    return tally;
}

} // namespace

RunTally::RunTally() : m_previous(currentTally())
{
    currentTally() = this;
}

// Restores what the constructor saved, so nested tallies must end in the reverse order of their
// creation, as local objects do.
RunTally::~RunTally()
{
    currentTally() = m_previous;
}

RunTally* RunTally::current()
{
    return currentTally();
}

void RunTally::setItem(const QString& item)
{
    m_item = item;
}

void RunTally::failed(const QString& why)
{
    m_entries.append({m_item, why, true});
    ++m_failures;
}

void RunTally::nothingToPrint(const QString& why)
{
    m_entries.append({m_item, why, false});
}

RunMark RunTally::mark() const
{
    tv::report::PrintRun* run = tv::report::PrintRun::current();
    return {m_entries.size(), run ? run->mark() : 0};
}

void RunTally::rewind(const RunMark& mark)
{
    // Entries go from the newest down, and a removed failure also lowers the count, so m_failures
    // stays equal to the number of entries marked failed. Marked at 3 and now at 5, the last two
    // are dropped.
    while (m_entries.size() > mark.told) {
        if (m_entries.last().failed)
            --m_failures;
        m_entries.removeLast();
    }
    if (tv::report::PrintRun* run = tv::report::PrintRun::current())
        run->rewind(mark.printed);
}

QString RunTally::ending(const QString& operation, const tv::report::OutputResult& finished, const QString& noun) const
{
    // The first reason that applies wins: a job error hides the failure count, and failures hide
    // an empty job.
    if (!finished.ok)
        return operation + QStringLiteral(" Not Completed: ") + finished.error;
    if (m_failures > 0)
        return operation + QStringLiteral(" Not Completed: %1 %2(s) could not be printed.").arg(m_failures).arg(noun);
    if (finished.pages == 0)
        return operation + QStringLiteral(" Completed: nothing was printed.");
    return operation + QStringLiteral(" Completed.");
}

RunMark runMark()
{
    if (RunTally::current())
        return RunTally::current()->mark();
    tv::report::PrintRun* run = tv::report::PrintRun::current();
    return {0, run ? run->mark() : 0};
}

void rewindRun(const RunMark& mark)
{
    if (RunTally::current())
        RunTally::current()->rewind(mark);
    else if (tv::report::PrintRun* run = tv::report::PrintRun::current())
        run->rewind(mark.printed);
}

void countFailed(const QString& why)
{
    if (RunTally* tally = RunTally::current())
        tally->failed(why);
}

void countNothingToPrint(const QString& why)
{
    if (RunTally* tally = RunTally::current())
        tally->nothingToPrint(why);
}

void logPrintFailed(const QString& lead, const QString& why, const QString& end)
{
    const QString cause = unknownCause(why);
    strPrintLog += lead + QStringLiteral("Print Failed: ") + cause + end;
    countFailed(QStringLiteral("Print Failed: ") + cause);
}

void logNoRecords(const QString& lead, const QString& end)
{
    strPrintLog += lead + QStringLiteral("No Records to Print") + end;
    countNothingToPrint(QStringLiteral("No Records to Print"));
}

void logNoPrintedLayout(const QString& lead, const QString& title, const QString& end)
{
    const QString why = tv::noPrintedLayout(title);
    strPrintLog += lead + why + end;
    countFailed(why);
}

void logRoutineOutcome(const QString& lead, bool done, const QString& abandoned, const QString& failure, int printed,
                       const QString& end)
{
    // A success adds a log line but no tally entry; both failure paths go through logPrintFailed,
    // which also tells the tally.
    if (!done)
        logPrintFailed(lead, abandoned, end);
    else if (!failure.isEmpty())
        logPrintFailed(lead, failure, end);
    else
        strPrintLog += lead + QStringLiteral("Number of Record(s) Printed = ") + QString::number(printed) + end;
}

QString unknownCause(const QString& cause)
{
    return cause.trimmed().isEmpty() ? QStringLiteral("the report could not be made") : cause;
}

} // namespace tv::printing
