#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>

// What the walk's parent and child share: the variable that names a child's job, how long a
// silent child is given and the clock that tells it, and the escaping of a step's fields on the
// line it is printed on.
namespace walk {

inline constexpr char kJobVariable[] = "TV_WALK_JOB";
// A step that has not come back in this long is a hang, whatever it prints meanwhile (a save
// with its calculation takes well under a second): the child tells it at its next question or
// dialog and at the step's end, the parent when no new step has begun for kHangSeconds.
inline constexpr int kStepSeconds = 20;
inline constexpr int kHangSeconds = 30;

// A step's time as the program had it: the time since start() less the time its main thread stood
// ready to run while every processor was busy with others (the kernel's schedstat). On a loaded
// machine a step's work is slowed by that wait and nothing else of it; a step that runs or waits
// for ever (a loop, a wait for an event that never comes) is held to its limit as on an idle one.
// Without the kernel's count it is the wall clock.
class StepClock {
public:
    // `pid` 0: this process.
    void start(qint64 pid = 0)
    {
        m_pid = pid;
        m_wall.start();
        m_last = {};
        m_atStart = read();
    }
    void invalidate() { m_wall.invalidate(); }
    bool isValid() const { return m_wall.isValid(); }
    qint64 elapsed() const { return std::max<qint64>(0, m_wall.elapsed() - waitedMs()); }
    // The wait left out of elapsed(), and the time the thread ran on a processor meanwhile: a
    // hang's message tells whether it ran or stood blocked.
    qint64 waitedMs() const { return std::max<qint64>(0, read().waited - m_atStart.waited) / 1000000; }
    qint64 ranMs() const { return std::max<qint64>(0, read().ran - m_atStart.ran) / 1000000; }

private:
    struct Counts {
        qint64 ran = 0;
        qint64 waited = 0;
    };
    Counts read() const
    {
        // "<ns on a processor> <ns ready to run, waiting for one> <time slices>" of the main thread.
        QFile stat(m_pid > 0 ? QStringLiteral("/proc/%1/schedstat").arg(m_pid) : QStringLiteral("/proc/self/schedstat"));
        if (!stat.open(QIODevice::ReadOnly))
            return m_last;
        const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
        bool ran = false, waited = false;
        const Counts now{fields.value(0).toLongLong(&ran), fields.value(1).toLongLong(&waited)};
        if (ran && waited)
            m_last = now;
        return m_last;
    }

    QElapsedTimer m_wall;
    qint64 m_pid = 0;
    Counts m_atStart;
    mutable Counts m_last;  // the last counts read (a process that has ended has none)
};

QString escaped(QString text);
QString unescaped(const QString& text);

} // namespace walk
