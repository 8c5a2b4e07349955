#pragma once
// Instruction counts from runs under valgrind's callgrind, which repeat to within a few
// instructions whatever else the machine runs, where processor time swings with its load. A
// benchmark counts its own calls (it runs itself again under callgrind, collecting only inside the
// calls it names) or a whole program's run. Where valgrind is missing nothing is counted and the
// reason says so, so the benchmark judges in processor time and names it.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TV_BENCH_CALLGRIND 1
#endif

namespace bench {

// Qt seeds its hashes afresh in every process, which moves a run's instruction count by up to
// 0.4 M from one process to the next: a benchmark fixes the seed for itself and for every process
// it starts (the runs under callgrind, fresh first runs), before Qt first reads it.
inline void fixHashSeed() { qputenv("QT_HASH_SEED", "0"); }

// The argument that makes a benchmark the run under callgrind.
inline const QString kCountingArgument = QStringLiteral("--count-instructions");

// Runs `call`; under callgrind, collects its instructions alone into a dump of their own named
// `label` (none when the label is empty). Labels that differ only after " #" (a repeat's number)
// count as one. Outside valgrind the requests do nothing.
inline void counted(const QByteArray& label, const std::function<void()>& call)
{
#ifdef TV_BENCH_CALLGRIND
    if (label.isEmpty()) {
        call();
        return;
    }
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    call();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(label.constData());
    CALLGRIND_STOP_INSTRUMENTATION;
#else
    Q_UNUSED(label);
    call();
#endif
}

// The least instruction count of each label over the runs; when nothing could be counted, `why`
// says so, and `failed` when a run was tried and went wrong.
struct Counts {
    QMap<QString, double> least;
    QString why;
    bool failed = false;

    double of(const QString& label) const { return least.value(label); }
    bool has(const QStringList& labels) const
    {
        return std::all_of(labels.cbegin(), labels.cend(), [&](const QString& l) { return of(l) > 0; });
    }
};

// Why instructions cannot be counted here; empty when they can.
inline QString whyNotCounted()
{
#ifndef TV_BENCH_CALLGRIND
    return QStringLiteral("this build has no valgrind/callgrind.h");
#else
    return QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty() ? QStringLiteral("valgrind is not installed")
                                                                                : QString();
#endif
}

// Runs `program` with `arguments` under callgrind, its dumps written as `out` and `out`.N, with
// the environment's `set` entries ("NAME=value") added and those that name a variable alone
// ("NAME") removed. With `callsOnly`, only the calls the
// program names through counted() are collected; otherwise the whole run is, from its first
// instruction to its end, under `label`. Adds each label's least total to `counts`; on a failed
// run, sets `failed` and `why`.
inline void countUnderCallgrind(Counts& counts, const QString& out, const QString& program,
                                const QStringList& arguments, bool callsOnly, const QString& label = {},
                                const QStringList& set = {})
{
    if (counts.failed)
        return;
    counts.why = whyNotCounted();
    if (!counts.why.isEmpty())
        return;
    QStringList options{QStringLiteral("--tool=callgrind"), QStringLiteral("-q"), QStringLiteral("--callgrind-out-file=") + out};
    if (callsOnly)
        options << QStringLiteral("--instr-atstart=no") << QStringLiteral("--collect-atstart=no");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : set) {
        if (entry.contains(QLatin1Char('=')))
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        else
            env.remove(entry);
    }
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(callsOnly ? QProcess::ForwardedChannels : QProcess::MergedChannels);
    child.start(QStandardPaths::findExecutable(QStringLiteral("valgrind")), options + QStringList{program} + arguments);
    const bool finished = child.waitForFinished(-1);
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        counts.failed = true;
        counts.why = QStringLiteral("the run of %1 under callgrind failed (%2)%3")
                         .arg(QFileInfo(program).fileName(),
                              finished && child.exitStatus() == QProcess::NormalExit
                                  ? QStringLiteral("exit code %1").arg(child.exitCode())
                                  : child.errorString(),
                              callsOnly ? QString() : QStringLiteral(": ") + QString::fromLocal8Bit(child.readAll().right(400)));
        return;
    }
    // A dump a call asked for names the call in its description; every dump ends with its total.
    const QString request = QStringLiteral("desc: Trigger: Client Request: ");
    const QFileInfo outFile(out);
    for (const QString& name : outFile.dir().entryList({outFile.fileName(), outFile.fileName() + QStringLiteral(".*")},
                                                      QDir::Files)) {
        QFile dump(outFile.dir().filePath(name));
        if (!dump.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QString named = callsOnly ? QString() : label;
        double total = -1;
        for (const QString& line : QString::fromUtf8(dump.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(request))
                named = line.mid(request.size()).section(QStringLiteral(" #"), 0, 0).trimmed();
            else if (line.startsWith(QLatin1String("totals: ")))
                total = line.section(QLatin1Char(' '), 1, 1).toDouble();
        }
        dump.close();
        QFile::remove(dump.fileName());
        if (named.isEmpty() || total <= 0)
            continue;
        counts.least[named] = counts.least.contains(named) ? std::min(counts.least[named], total) : total;
    }
}

// Runs this benchmark again under callgrind with `arguments` after kCountingArgument, collecting
// only inside its counted() calls; `out` as countUnderCallgrind takes it.
inline void countCalls(Counts& counts, const QString& out, const QStringList& arguments = {})
{
    countUnderCallgrind(counts, out, QCoreApplication::applicationFilePath(), QStringList{kCountingArgument} + arguments,
                        true);
}

} // namespace bench
