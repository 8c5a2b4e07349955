#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tvtest {

// The program as built (<build>/tallyvane), started offscreen from a program folder of its own
// that holds what an installation ships beside it (modules, probe, fonts, the sample component),
// with settings and runtime folders of its own. The first start builds the sample database there.
class ShippedProgram {
public:
    ShippedProgram();
    ~ShippedProgram();

    // Starts the program and waits until its logon form has been painted; false (with output()
    // saying what it wrote) when it ended or did not get there within the time limit.
    bool startToLogon(int timeLimitMs = 120000);
    // Starts show their windows on the test's X display (DISPLAY), not offscreen.
    void showOnTheDisplay() { m_platform = QStringLiteral("xcb"); }
    qint64 processId() const { return m_process.processId(); }
    // Waits for the started program to end by itself; false when it still runs after the time limit.
    bool waitForEnd(int timeLimitMs) { return m_process.waitForFinished(timeLimitMs); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    // The program file and the environment a start of it gets: offscreen (or on the display),
    // with the settings and runtime folders of its own (for tests that start it themselves).
    QString programFile() const;
    QProcessEnvironment environment() const;
    QString output() const { return m_output; }
    QString programFolder() const;

    // The files the running program has mapped, from /proc/<pid>/maps.
    QStringList mappedFiles() const;

private:
    QTemporaryDir m_dir;
    QString m_platform = QStringLiteral("offscreen");
    QProcess m_process;
    QString m_output;
};

}  // namespace tvtest
