#pragma once
// Runs of the real program (and of the bare Qt window it is measured against) as separate
// processes, each ending once its window is painted: the time from the start of the process to
// the "painted" line it writes, and its peak resident memory. The program runs from a program
// folder of its own, with its own settings, as an installation does.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

inline QString binaryDir()
{
    return QString::fromLocal8Bit(qgetenv("TV_BINARY_DIR"));
}

inline QString programFile()
{
    return QDir(binaryDir()).filePath(QStringLiteral("tallyvane"));
}

inline QString bareWindowFile()
{
    return QDir(binaryDir()).filePath(QStringLiteral("tests/tv-bare-window"));
}

inline QString logonFloorFile()
{
    return QDir(binaryDir()).filePath(QStringLiteral("tests/tv-logon-floor"));
}

struct Painted {
    bool ok = false;
    double ms = 0;        // start of the process to its "painted" line
    long peakKb = 0;      // its peak resident memory (ru_maxrss)
    double cpuMs = 0;     // its processor time, user and system
    QString output;
};

// Starts `program` with the environment changed by `set` ("NAME=value" entries) and waits for it
// to write "painted" and end.
inline Painted runUntilPainted(const QString& program, const QStringList& set, int timeoutMs = 120000)
{
    Painted out;
    std::vector<std::string> env;
    QStringList names;
    for (const QString& entry : set)
        names << entry.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
    for (char** e = environ; *e; ++e) {
        const QString entry = QString::fromLocal8Bit(*e);
        if (std::none_of(names.begin(), names.end(), [&](const QString& n) { return entry.startsWith(n); }))
            env.emplace_back(*e);
    }
    for (const QString& entry : set)
        env.push_back(entry.toLocal8Bit().toStdString());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string path = QFile::encodeName(program).toStdString();
    std::vector<char*> argv{const_cast<char*>(path.c_str()), nullptr};

    int pipeFd[2];
    if (::pipe(pipeFd) != 0)
        return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
    // Its warnings too, so a run that fails shows why.
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFd[1]);
    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFd[1]);
    if (spawned != 0) {
        ::close(pipeFd[0]);
        out.output = QStringLiteral("could not start %1").arg(program);
        return out;
    }
    QByteArray seen;
    bool painted = false;
    for (;;) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        if (waited.count() > timeoutMs) {
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{pipeFd[0], POLLIN, 0};
        if (::poll(&p, 1, 500) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(pipeFd[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, int(n));
        if (!painted && seen.contains("painted\n") && !seen.contains("not painted")) {
            painted = true;
            out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        }
    }
    ::close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    out.peakKb = usage.ru_maxrss;
    out.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    out.output = QString::fromLocal8Bit(seen);
    out.ok = painted && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

// The X display the runs are measured on: the one handed to the benchmark in TV_BENCH_DISPLAY
// (where a window manager is expected to run already), or else a virtual display of the
// benchmark's own, managed by openbox as a user's desktop is (as the window-manager tests run,
// tests/wm/run-under-wm.sh). The virtual server picks a free display itself, so benchmarks and
// tests that start displays at the same time never take the same one. Empty display() when
// either could not start.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        m_display = qEnvironmentVariable("TV_BENCH_DISPLAY");
        if (!m_display.isEmpty())
            return;
        // The server writes its display's number on its standard output once it takes clients.
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000))
            return;
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(30000))
            number += m_server.readAllStandardOutput();
        number = number.trimmed();
        if (number.isEmpty())
            return;
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_windowManager.setProcessEnvironment(env);
        m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_windowManager.setStandardOutputFile(QProcess::nullDevice());
        m_windowManager.start(QStringLiteral("openbox"), {});
        // As the window-manager tests do: a second for openbox to take the screen.
        if (!m_windowManager.waitForStarted(5000) || m_windowManager.waitForFinished(1000))
            m_display.clear();
    }
    ~VirtualDisplay()
    {
        for (QProcess* p : {&m_windowManager, &m_server}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
};

// A program folder as an installation lays it out: the program and its probe (linked, so the
// program finds its folder), the sample component, the fonts and the folders it expects, with
// settings and runtime folders of its own.
class ProgramFolder {
public:
    ProgramFolder() : m_dir(QDir(binaryDir()).filePath(QStringLiteral("bench-program-XXXXXX")))
    {
        const QDir dir(m_dir.path());
        for (const char* name : {"Import", "Export", "Help", "components", "fonts", "Data", "config", "runtime"})
            dir.mkpath(QLatin1String(name));
        QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_ok = place(programFile(), dir.filePath(QStringLiteral("tallyvane")))
               && place(QDir(binaryDir()).filePath(QStringLiteral("tallyvane-probe")),
                        dir.filePath(QStringLiteral("tallyvane-probe")))
               && QFile::copy(QDir(binaryDir()).filePath(QStringLiteral("components/libTallyvaneSample.so")),
                              dir.filePath(QStringLiteral("components/libTallyvaneSample.so")));
        const QDir fonts(QDir(binaryDir()).filePath(QStringLiteral("fonts")));
        for (const QString& font : fonts.entryList(QDir::Files))
            QFile::copy(fonts.filePath(font), dir.filePath(QStringLiteral("fonts/") + font));
    }
    bool ok() const { return m_ok && m_dir.isValid(); }
    // Puts another program into the folder (a baseline that reads the fonts beside it); answers
    // its path there, empty when it could not be put.
    QString add(const QString& file)
    {
        const QString there = QDir(m_dir.path()).filePath(QFileInfo(file).fileName());
        return place(file, there) ? there : QString();
    }
    QString path() const { return m_dir.path(); }
    QString program() const { return QDir(m_dir.path()).filePath(QStringLiteral("tallyvane")); }
    QString database() const { return QDir(m_dir.path()).filePath(QStringLiteral("Data/REZARA.db")); }
    // The environment a run of the program (or of the baseline) gets, on `display` or offscreen.
    QStringList environment(const QString& display, const QString& exitAfter = QStringLiteral("logon")) const
    {
        const QDir dir(m_dir.path());
        QStringList env{QStringLiteral("XDG_CONFIG_HOME=") + dir.filePath(QStringLiteral("config")),
                        QStringLiteral("XDG_RUNTIME_DIR=") + dir.filePath(QStringLiteral("runtime")),
                        QStringLiteral("TV_EXIT_AFTER_PAINT=") + exitAfter};
        if (display.isEmpty())
            env << QStringLiteral("QT_QPA_PLATFORM=offscreen");
        else
            env << QStringLiteral("QT_QPA_PLATFORM=xcb") << QStringLiteral("DISPLAY=") + display;
        return env;
    }

private:
    static bool place(const QString& from, const QString& to)
    {
        return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
               || QFile::copy(from, to);
    }

    QTemporaryDir m_dir;
    bool m_ok = false;
};

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double worst(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

} // namespace bench
