/*
 * Lays out a temporary program folder from the build in TV_BINARY_DIR, then runs the program in it
 * as a child process with settings and runtime folders of its own. startToLogon reads the child's
 * output line by line until the logon form has been painted, and keeps the other lines for
 * output(). The destructor ends a child that still runs.
 */
#include "support/ShippedProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSet>

#include <unistd.h>

namespace tvtest {

namespace {

QString builtFile(const QString& relative)
{
    return QDir(qEnvironmentVariable("TV_BINARY_DIR")).filePath(relative);
}

// A hard link where the file system allows one, else a copy.
bool place(const QString& from, const QString& to)
{
    // A symbolic link would not do: /proc/self/exe names its target, so a program that looks there
    // for its folder would find the build's. With a hard link both names are one file, so writing
    // into a placed file changes the build's too.
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 || QFile::copy(from, to);
}

}  // namespace

ShippedProgram::ShippedProgram()
{
    const QDir program(programFolder());
    for (const char* folder : {"Import", "Export", "Help", "components", "fonts"})
        program.mkpath(QLatin1String(folder));
    QStringList files{QStringLiteral("tallyvane"), QStringLiteral("tallyvane-probe"),
                      QStringLiteral("components/libTallyvaneSample.so")};
    const QDir built(qEnvironmentVariable("TV_BINARY_DIR"));
    for (const QString& module : built.entryList({QStringLiteral("lib*.so")}, QDir::Files))
        files << module;
    for (const QString& font : QDir(builtFile(QStringLiteral("fonts"))).entryList(QDir::Files))
        files << QStringLiteral("fonts/") + font;
    for (const QString& file : std::as_const(files))
        place(builtFile(file), program.filePath(file));
    for (const char* folder : {"config", "runtime"})
        QDir(m_dir.path()).mkpath(QLatin1String(folder));
    // A runtime folder is expected to be open to its owner alone.
    QFile::setPermissions(QDir(m_dir.path()).filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

ShippedProgram::~ShippedProgram()
{
    // The child has to be gone before m_dir removes the folders it works in.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(30000);
    }
}

QString ShippedProgram::programFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("program"));
}

QString ShippedProgram::programFile() const
{
    return QDir(programFolder()).filePath(QStringLiteral("tallyvane"));
}

QProcessEnvironment ShippedProgram::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(m_dir.path()).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(m_dir.path()).filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), m_platform);
    return env;
}

bool ShippedProgram::startToLogon(int timeLimitMs)
{
    QProcessEnvironment env = environment();
    // Qt's own account of what it paints tells when the logon form reached the screen.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    m_process.setProcessEnvironment(env);
    // Qt's log goes to standard error; merged, it arrives in one stream with the program's own
    // output.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(programFile(), {});
    if (!m_process.waitForStarted(30000))
        return false;
    // The limit counts from here; the wait for the process to start has its own 30 seconds.
    const QDeadlineTimer deadline(timeLimitMs);
    bool logonDrawn = false;
    QByteArray pending;
    while (!deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)))) {
            if (m_process.state() == QProcess::NotRunning)
                return false;
            continue;
        }
        pending += m_process.readAll();
        qsizetype end;
        // Only whole lines are judged. From "abc\nde" the loop takes "abc" and leaves "de" in
        // `pending` for the next read to complete.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending.left(end));
            pending.remove(0, end + 1);
            if (!line.startsWith(QLatin1String("qt.widgets.painting:")))
                m_output += line + QLatin1Char('\n');
            // Two steps in this order: a line that names frmLogon as the top level window, then a
            // later line of the flush to the screen. A flush before the form was named belongs to
            // another window and does not count.
            if (line.contains(QLatin1String("of top level frmLogon(")))
                logonDrawn = true;
            else if (logonDrawn && line.contains(QLatin1String("Painting and flushing")))
                return true;
        }
    }
    return false;
}

QStringList ShippedProgram::mappedFiles() const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(processId()));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    // A library is mapped in several pieces, one line each; the set keeps its path once.
    QSet<QString> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // address perms offset device inode path
        const int slash = line.indexOf('/');
        // The columns before the path hold no slash, so the first one starts the path. Anonymous
        // memory and entries such as [heap] have none and are left out.
        if (slash >= 0)
            files.insert(QString::fromLocal8Bit(line.mid(slash)).trimmed());
    }
    QStringList sorted = files.values();
    sorted.sort();
    return sorted;
}

}  // namespace tvtest
