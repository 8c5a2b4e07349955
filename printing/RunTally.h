#pragma once

#include <QString>
#include <QVector>

namespace tv::report {
struct OutputResult;
}

namespace tv::printing {

// Where a run stands: what it has told and what it has printed.
struct RunMark {
    qsizetype told = 0;
    qsizetype printed = 0;
};

// What a print run did not print, told where it happened: a report that failed (an error left in
// the error box included) and a marked item that had nothing to print, each with why. While a
// tally lives, the print routines tell it; the run's last line comes from it, never from its log.
class RunTally {
public:
    struct Entry {
        QString item;  // as the run names it: a form, a report, an LEA's turn
        QString why;   // as the log tells it: "Print Failed: …", "No Records to Print", "…: no printed layout …"
        bool failed = false;
    };

    RunTally();
    ~RunTally();
    RunTally(const RunTally&) = delete;
    RunTally& operator=(const RunTally&) = delete;

    // The tally of the run under way; null outside a run.
    static RunTally* current();

    // What the entries told from now on are about.
    void setItem(const QString& item);
    void failed(const QString& why);
    void nothingToPrint(const QString& why);

    // Where the run stands, to go back to when a step is tried again or is told as one failure:
    // what the step told is taken back, and so are the reports it printed in the open print run.
    RunMark mark() const;
    void rewind(const RunMark& mark);

    int failures() const { return m_failures; }
    const QVector<Entry>& entries() const { return m_entries; }

    // "<operation> Completed." only when the job went out and nothing failed, and
    // "<operation> Completed: nothing was printed." when the run's job had no page; otherwise
    // "<operation> Not Completed: " and why ("2 report(s) could not be printed.").
    QString ending(const QString& operation, const tv::report::OutputResult& finished,
                   const QString& noun = QStringLiteral("report")) const;

private:
    RunTally* m_previous;
    QString m_item;
    QVector<Entry> m_entries;
    int m_failures = 0;
};

// A routine's word to the run under way; nothing outside a run.
void countFailed(const QString& why);
void countNothingToPrint(const QString& why);
// The run's mark and the way back to it, for the tally and the print run that are open.
RunMark runMark();
void rewindRun(const RunMark& mark);

// A routine's outcome on its line of the run's log, told to the tally as it is written:
// "<lead>Print Failed: <why><end>" and "<lead>No Records to Print<end>".
void logPrintFailed(const QString& lead, const QString& why, const QString& end = QStringLiteral("\r\n"));
void logNoRecords(const QString& lead, const QString& end = QStringLiteral("\r\n"));
// "<lead><title>: no printed layout …<end>", a failure of the run.
void logNoPrintedLayout(const QString& lead, const QString& title, const QString& end = QStringLiteral("\r\n"));

// A routine's outcome on its line: "<lead>Number of Record(s) Printed = <printed><end>", or the
// failure: `abandoned` when the routine was left in the error box (`done` false), else `failure`.
void logRoutineOutcome(const QString& lead, bool done, const QString& abandoned, const QString& failure, int printed,
                       const QString& end = QStringLiteral("\r\n"));

// The cause of a failure that came without one of its own.
QString unknownCause(const QString& cause);

} // namespace tv::printing
