#pragma once

#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

class QLineEdit;

namespace tvtest {

// How long a test waits for what it expects to come (a window shown or made active, a focus moved)
// before it gives up. It only ends a wait that a fault would make endless: the wait itself ends on
// what it waits for, however busy the machine, so no test judges by the clock.
inline constexpr int kBackstopMs = 120000;

// A fresh database built from the shipped scripts in a temporary folder, installed as the
// program's shared connection for the test's lifetime.
class TestDatabase {
public:
    explicit TestDatabase(bool withSampleData = true);
    ~TestDatabase();
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    tv::Connection& connection();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Answers message boxes and dialogs from a queue, and records what was asked.
class ScriptedPrompts : public tv::PromptService {
public:
    struct Asked {
        QString title;
        QString text;
        QString details;  // the lines shown under the text
        // What Return and what Esc or the close box would have answered.
        tv::PromptButton onReturn = tv::PromptButton::None;
        tv::PromptButton onClose = tv::PromptButton::None;
        QString whole() const { return details.isEmpty() ? text : text + QLatin1Char('\n') + details; }
    };

    tv::PromptButton ask(const tv::PromptRequest& request) override;
    int execDialog(QDialog& dialog) override;

    // Answers for the next questions, in order; with none queued, the default answer is used.
    void queue(tv::PromptButton answer)
    {
        m_answers.append([answer](const tv::PromptRequest&) { return answer; });
    }
    // An answer made by a handler when the question comes (to act while it is open).
    void queue(std::function<tv::PromptButton(const tv::PromptRequest&)> answer) { m_answers.append(std::move(answer)); }
    void setDefault(tv::PromptButton answer) { m_default = answer; }
    // Handles the next modal dialog; with none queued a dialog is rejected.
    void queueDialog(std::function<int(QDialog&)> handler) { m_dialogs.append(std::move(handler)); }
    // Forgets the dialog handlers no dialog took.
    void dropQueuedDialogs() { m_dialogs.clear(); }

    // Whether a message asked so far contains `part`, in its text or its lines.
    bool wasAsked(const QString& part) const;

    QVector<Asked> asked;
    QStringList dialogsShown;  // object names or window titles

private:
    QVector<std::function<tv::PromptButton(const tv::PromptRequest&)>> m_answers;
    QVector<std::function<int(QDialog&)>> m_dialogs;
    tv::PromptButton m_default = tv::PromptButton::Ok;
};

// Installs a ScriptedPrompts for a test's lifetime and restores the previous service after.
class PromptScope {
public:
    PromptScope();
    ~PromptScope();
    ScriptedPrompts& prompts() { return *m_prompts; }
    ScriptedPrompts* operator->() { return m_prompts; }

private:
    ScriptedPrompts* m_prompts;
    std::unique_ptr<tv::PromptService> m_previous;
};

// The folders a start looks for in `program` (Import, Export, Help, components) with the sample
// component in place: false when they could not be made.
bool makeProgramFolder(const QString& program);

// SQLite's quick check alone of a file, read-only: empty when it passes, else its first finding or
// why the file could not be read. A fixture's premise only (a damage that check passes): the
// program's verdicts rest on its own check (tv::wholeCheckFault).
QString sqliteQuickCheck(const QString& databaseFile);

// What another program gets when it writes to the database now, waiting at most 200 ms for the
// lock: "written", or the error it was refused with. Run while a question is open, it tells
// whether the question holds the database.
QString writeFromAnotherProgram(const QString& databaseFile);

// The sample K-12 district (county 57, district 72630) on form 21 in P-2, as a district logon
// sees it: the context an entry screen of that district works with.
clsGlobalParam sampleDistrictContext();
// Status and certified rows no screen makes, kept out of the sample for the tests of what the
// letters and exports make of them: form 212 of two districts outside the program (72610, equal
// dates; 72640, changed after its check) and form 45 of two charter schools it does not apply to
// (5730029; 5730037, imported after its export), none of them over any row.
void addCertificationRowsNoScreenMakes(tv::Connection& connection);
// A P-2 claim of Cedarbrook's student CB0000000101, which no screen makes (the extraordinary cost
// pool form is Annual only), for the tests of what a run or a screen does with another period's row.
void addP2CostPoolClaim(tv::Connection& connection);

// A report dialog's context for a logon of `group` at `district` of the sample county, P-2 of
// 2003, its SELPA region read from the LEA list.
clsGlobalParam sampleReportContext(tv::Connection& db, int group, int district);

// Restores the global context when the test ends.
class GlobalContextGuard {
public:
    GlobalContextGuard() : m_saved(gGlobalParam) {}
    ~GlobalContextGuard() { gGlobalParam = m_saved; }

private:
    clsGlobalParam m_saved;
};

// An empty recordset with the given columns, all of one type, to append stored rows to.
tv::Recordset makeRecordset(const QStringList& names, tv::FieldType type = tv::FieldType::Unknown);

// Path of a file in the source tree (TV_SOURCE_DIR is set by ctest).
QString sourcePath(const QString& relative);

// Every source file of the program (its .cpp files in every folder of a layer), given to `read`
// with its path from the source tree's root and its text, for tests that find every road to an
// effect in the sources.
void readProgramSources(const std::function<void(const QString& name, const QString& text)>& read);

// The components folder of the build (TV_BINARY_DIR is set by ctest), where the sample
// component is built.
QString builtComponentsFolder();

// Types `text` into a box as a user replacing its contents would (a masked box from its start).
void retype(QLineEdit* box, const QString& text);

// Closes the shared connection and clears what start-up sets program-wide (connection string,
// context, period, component names, program and components folders, settings file).
void resetStartupState();

// Damages the database file so that only a full integrity check finds it: adds a table no start
// reads, at the end of the compacted file, and overwrites one of its leaf pages. The header, the
// schema and every other table stay whole.
void damageUnreadPage(const QString& databaseFile);

// Expects what a check that reads every page told of how far it had come: from 0 to 100, never
// back.
void expectWholeProgress(const QList<int>& told);

// Leaves the lock file a copy of the program on this machine leaves when it is killed while it
// holds the database: unlocked, naming a process that has gone.
void leaveLockOfKilledCopy(const QString& databaseFile);

// What the lock file of a claim by `process` of this machine and boot holds, in the PID namespace
// `pidNamespace` ("pid:[1]", a container's) when one is given: as this version writes it for the
// database file `databaseFile` when that is given, else as an earlier version wrote it (the
// machine's own id, no file named).
QByteArray claimOfThisBoot(qint64 process, const QByteArray& pidNamespace = {}, const QString& databaseFile = {});

// Expects the Backups folder beside the database to hold exactly one file, the checked backup
// named for what came after it ("before ASCII import claims.txt"), and answers its path.
QString expectOneBackup(const QString& databaseFile, const QString& what);

// The files this test program's descriptors name that it opened itself, each as the descriptor's
// link reads ("/tmp/x/REZARA.db (deleted)"): the descriptors it was started with, which whoever
// started it left open, are left out.
QStringList descriptorsOpened();

// Gives the file or folder a group other than the test's own, the first of the system's that the
// test may give; answers it, or nothing where none can be given.
std::optional<gid_t> giveOtherGroup(const QString& path);

// Points the component host at the built components for a test's lifetime; it has no folder after.
class BuiltComponentsScope {
public:
    BuiltComponentsScope();
    ~BuiltComponentsScope();
};

// Figures no column keeps, as the recording component is told to answer them (TV_RECORDING_ANSWER)
// and as a refusal names them.
struct UnfitFigure {
    const char* answer;
    const char* shown;
};
inline constexpr UnfitFigure kUnfitFigures[] = {{"Infinity", "Infinity"}, {"NaN", "NaN"}, {"1e308", "1e+308"}};

} // namespace tvtest
