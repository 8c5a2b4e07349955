// The parent's side of the walk: each walk's child process started, read as it runs and judged,
// and a found walk replayed and shrunk.
#include "ScreenWalk.h"
#include "ScreenWalkWire.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace walk {
namespace {

// One walk's child process, read as it runs.
class ChildRun {
public:
    // Starts this same executable again, narrowed by a gtest filter to options.childTest. The job
    // goes over as a file whose path the child finds in an environment variable.
    ChildRun(const QList<Context>& contexts, const QString& jobText, const Options& options)
    {
        const QString jobPath = m_dir.filePath(QStringLiteral("job.txt"));
        QFile job(jobPath);
        // Without a job file no process is started: poll() then returns true at once and outcome()
        // gives NotOpened.
        if (!job.open(QIODevice::WriteOnly)) {
            m_failedToStart = true;
            return;
        }
        QString lines;
        for (const Context& c : contexts)
            lines += QStringLiteral("context ") + c.text() + QLatin1Char('\n');
        if (options.stepSeconds > 0)
            lines += QStringLiteral("limit %1\n").arg(options.stepSeconds);
        if (options.strict)
            lines += QStringLiteral("strict\n");
        lines += options.jobLines;
        // In milliseconds. A step limit of 20 gives 30000, ten seconds more than the child was
        // told, so a HANG line of its own can arrive before the parent gives up.
        m_silentMs = (options.stepSeconds > 0 ? options.stepSeconds + 10 : kHangSeconds) * 1000;
        job.write((lines + jobText).toUtf8());
        // Closed before the child starts, so that the whole text is on disk when it reads.
        job.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kJobVariable), jobPath);
        // Inherited shard settings would apply to the child's gtest as well and could leave its
        // one test out; the missing DONE would then read as a crash.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + options.childTest});
        m_quiet.start(m_process.processId());
    }

    // Reads what has come, waiting at most `ms`; true once the child has ended.
    bool poll(int ms)
    {
        // Once ended, further calls change nothing.
        if (m_failedToStart || m_ended)
            return true;
        if (m_process.waitForReadyRead(ms)) {
            const QByteArray more = m_process.readAll();
            // Only a new step (or the screen opened, or a work mode's opening ended) is progress:
            // a question that comes back for ever prints all the time.
            const QByteArray lines = m_buffer.mid(m_buffer.lastIndexOf('\n') + 1) + more;
            if (lines.contains("TVWALK STEP ") || lines.contains("TVWALK OPENED ") || lines.contains("TVWALK REFUSED ") ||
                lines.contains("TVWALK NOTLISTED ") || lines.contains("TVWALK MODE "))
                m_quiet.start(m_process.processId());
            m_buffer += more;
        }
        if (m_process.state() == QProcess::NotRunning) {
            // Takes what was written between the last read and the exit; the DONE line may be in
            // it.
            m_buffer += m_process.readAll();
            m_ended = true;
        } else if (m_quiet.elapsed() > m_silentMs) {
            m_hung = true;
            // Both times are taken before kill(), while the process that the clock was started on
            // still exists.
            m_waitedMs = m_quiet.waitedMs();
            m_ranMs = m_quiet.ranMs();
            m_process.kill();
            m_process.waitForFinished(5000);
            m_buffer += m_process.readAll();
            m_ended = true;
        }
        return m_ended;
    }

    // Judges the collected output once poll() has returned true. A verdict printed by the child
    // comes first, then the parent's own hang, then a missing DONE; if none applies, the outcome
    // keeps its initial kind.
    Outcome outcome() const
    {
        Outcome outcome;
        if (m_failedToStart) {
            outcome.kind = Outcome::NotOpened;
            outcome.message = QStringLiteral("no job file");
            return outcome;
        }
        bool done = false;
        QString refusal;
        for (const QString& raw : QString::fromUtf8(m_buffer).split(QLatin1Char('\n'))) {
            // The marker may stand anywhere in a line, as other output can come before it without
            // a line break. The 7 below is the marker's length.
            const int at = raw.indexOf(QLatin1String("TVWALK "));
            if (at < 0)
                continue;
            const QString line = raw.mid(at + 7);
            outcome.log += line + QLatin1Char('\n');
            if (line.startsWith(QLatin1String("STEP "))) {
                // "STEP 3 abc def" sets step to 3 and parses "abc def" as the step. The last such
                // line decides outcome.step.
                const QString rest = line.mid(5);
                outcome.step = rest.section(QLatin1Char(' '), 0, 0).toInt();
                outcome.steps << Step::fromText(rest.section(QLatin1Char(' '), 1));
            } else if (line.startsWith(QLatin1String("HANG "))) {
                outcome.kind = Outcome::Hang;
                outcome.message = unescaped(line.mid(5).section(QLatin1Char(' '), 1));
            } else if (line.startsWith(QLatin1String("FAULT "))) {
                outcome.kind = Outcome::Fault;
                outcome.message = unescaped(line.mid(6).section(QLatin1Char(' '), 1));
            } else if (line.startsWith(QLatin1String("OPENED "))) {
                outcome.context = Context::fromText(line.mid(7));
                outcome.opened = true;
            } else if (line.startsWith(QLatin1String("REFUSED "))) {
                // A later refusal replaces an earlier one, so NOTOPENED reports the latest.
                refusal = unescaped(line.mid(8).section(QLatin1Char(' '), 1));
            } else if (line.startsWith(QLatin1String("NOTOPENED"))) {
                outcome.kind = Outcome::NotOpened;
                outcome.message = QStringLiteral("no LEA of the list opens it: ") + refusal;
            } else if (line == QLatin1String("DONE")) {
                done = true;
            }
        }
        // The child's own verdict stands even if it was killed afterwards or ended without DONE.
        if (outcome.kind == Outcome::Fault || outcome.kind == Outcome::NotOpened || outcome.kind == Outcome::Hang)
            return outcome;
        if (m_hung) {
            outcome.kind = Outcome::Hang;
            outcome.message = QStringLiteral("no new step for %1 s, besides %2 s it stood waiting for a processor; it ran %3 s")
                                  .arg(m_silentMs / 1000)
                                  .arg(m_waitedMs / 1000)
                                  .arg(m_ranMs / 1000);
        } else if (!done) {
            // An exit code of 0 counts as a crash too when DONE was never printed.
            outcome.kind = Outcome::Crash;
            outcome.message = m_process.exitStatus() == QProcess::CrashExit
                                  ? QStringLiteral("crashed")
                                  : QStringLiteral("exit code %1").arg(m_process.exitCode());
            // The child's last words tell a crash's kind.
            outcome.log += QString::fromUtf8(m_buffer.right(1500));
        }
        return outcome;
    }

private:
    // Declared before m_process and so destroyed after it: the job file's directory outlives the
    // process.
    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_buffer;
    StepClock m_quiet;  // since the last progress, the child's wait for a processor left out
    bool m_failedToStart = false;
    bool m_ended = false;
    bool m_hung = false;
    qint64 m_waitedMs = 0;
    qint64 m_ranMs = 0;
    int m_silentMs = kHangSeconds * 1000;
};

// Blocks until the child has ended or was killed for its silence.
Outcome runJob(const QList<Context>& contexts, const QString& jobText, const Options& options)
{
    ChildRun child(contexts, jobText, options);
    while (!child.poll(200)) {
    }
    return child.outcome();
}

QString seedJob(quint32 seed, int steps)
{
    return QStringLiteral("seed %1\nsteps %2\n").arg(seed).arg(steps);
}

} // namespace

Outcome runSeed(const QList<Context>& contexts, quint32 seed, int steps, const Options& options)
{
    return runJob(contexts, seedJob(seed, steps), options);
}

// Keeps up to atOnce children running and polls them in turn. atOnce must be at least 1, or
// nothing would start and the loop would not end.
QList<Outcome> runSeeds(const QList<Walk>& walks, int atOnce, bool tell)
{
    // Sized in advance: each result goes to its walk's index, whatever order the children finish
    // in.
    QList<Outcome> outcomes(walks.size());
    // Held by pointer because a ChildRun contains a QProcess, which can be neither copied nor
    // moved when the vector shifts its elements.
    std::vector<std::pair<int, std::unique_ptr<ChildRun>>> running;
    int next = 0;
    while (next < walks.size() || !running.empty()) {
        while (next < walks.size() && int(running.size()) < atOnce) {
            running.emplace_back(next, std::make_unique<ChildRun>(walks[next].contexts, seedJob(walks[next].seed, walks[next].steps), walks[next].options));
            ++next;
        }
        for (auto it = running.begin(); it != running.end();) {
            if (it->second->poll(20)) {
                const Outcome& o = outcomes[it->first] = it->second->outcome();
                if (tell && o.failed() && o.kind != Outcome::NotOpened) {
                    // Told at once: a run cut short by its time limit still names the seed and steps.
                    const Walk& w = walks[it->first];
                    std::printf("WALK FAILED %s\n", o.describe(o.opened ? o.context : w.contexts.value(0), w.seed).toUtf8().constData());
                    // Piped output is usually buffered, and a killed run would lose the line.
                    std::fflush(stdout);
                }
                // Destroys the ChildRun and its directory, so the outcome has to be taken first.
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    return outcomes;
}

Outcome replay(const Context& context, const QList<Step>& steps, const Options& options)
{
    QString job;
    for (const Step& s : steps)
        job += QStringLiteral("step ") + s.text() + QLatin1Char('\n');
    if (steps.isEmpty())
        job += QStringLiteral("steps 0\n");
    return runJob({context}, job, options);
}

// Returns a shorter list of steps that still gives found's signature. Each candidate costs a whole
// child process.
QList<Step> shrink(const Context& context, const Outcome& found, const std::function<void(const QString&)>& progress)
{
    // Delta debugging: drop chunks of steps while the replay still comes to the same outcome.
    QList<Step> steps = found.steps.mid(0, found.step + 1);
    const QString wanted = found.signature();
    const auto reproduces = [&](const QList<Step>& candidate) {
        const Outcome o = replay(context, candidate);
        if (progress)
            progress(QStringLiteral("%1 steps: %2").arg(candidate.size()).arg(o.signature()));
        return o.signature() == wanted;
    };
    // A walk that doesn't repeat can't be shrunk, so it comes back with only its tail cut.
    if (!reproduces(steps))
        return steps;
    int chunks = 2;
    while (steps.size() >= 2) {
        // Rounded up: 10 steps in 4 chunks give size 3, with starts at 0, 3, 6 and 9, the last
        // chunk holding one step.
        const int size = int((steps.size() + chunks - 1) / chunks);
        bool removed = false;
        for (int start = 0; start < steps.size(); start += size) {
            QList<Step> candidate = steps.mid(0, start) + steps.mid(start + size);
            if (!candidate.isEmpty() && reproduces(candidate)) {
                steps = candidate;
                // One chunk fewer keeps the size about the same: 12 steps in 4 chunks become 9 in
                // 3, still 3 each. The search then restarts from the front.
                chunks = std::max(chunks - 1, 2);
                removed = true;
                break;
            }
        }
        if (!removed) {
            // Here the chunks were single steps and none could be left out, so finer cutting is
            // impossible.
            if (chunks >= steps.size())
                break;
            // Halves the chunk size, capped at one step per chunk: for 5 steps the count goes 2,
            // 4, 5.
            chunks = std::min(int(steps.size()), chunks * 2);
        }
    }
    return steps;
}

} // namespace walk
