#pragma once

#include "core/clsGlobalParam.h"
#include "platform/ComponentInterface.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>

namespace tv {
class Connection;
class PreparedStatement;
}

namespace revenue {

// Where the abort request is tested within a step.
enum class AbortPoint { Before, BeforeWhenCalled, After, AfterWhenCalled };

// Which rows a step makes its calls for.
enum class RowSource {
    One,                  // one call for the LEA
    OneWhenRows,          // one call when `conditionTable` has the LEA's rows (with `conditionWhere`)
    SmallSchools,         // one per necessary small school of `conditionTable` funded by the small-school model
    SchoolRows,           // one per row of `conditionTable`, lngSchoolId from the row
    BasicAidSupplement,   // at most one, DenialCode from a denied charter or the district itself
    RocpSmallSchoolRows,  // one per ROCPSCHOOLREVLOCAL row, with the school and ROC/P district
    RocpDistinct,         // one per distinct ROC/P of `conditionTable`
    Jpa,                  // the JPA rule over ROCPLOCAL and ROCPSCHOOLREVLOCAL
    DistrictCode10,       // one call when the district code's first two digits are 10
    CharterDistrictType,  // one call when the charter's district is of a unified, elementary or high type
    DirectFunded,         // one call for a directly funded charter school (funding type "D")
};

// One row of a sequence's step table.
struct BatchStep {
    int number = 0;
    QString caption;
    QString calculation;
    int formNo = 0;
    RowSource source = RowSource::One;
    QString conditionTable;
    QString conditionWhere;  // a fixed further condition of `conditionTable` ("GRADE = 'F'")
    int feFhType = 0;
    bool passUserGroup = false;
    bool captionOnlyWithCall = false;
    bool progressOnlyWithCall = false;
    double width = 0;
    QString percent;
    AbortPoint abortPoint = AbortPoint::After;
};

// The district sequence, steps 1 to 36 in order.
const QVector<BatchStep>& DistrictProcess();
// The county office sequence, entries 1 to 19 in order.
const QVector<BatchStep>& CountyProcess();
// The charter school sequence, rows 1 to 33 in order.
const QVector<BatchStep>& CharterProcess();

// The arguments of one calculation call. Those the district sequence never sets stay 0 or empty.
struct StepCall {
    int step = 0;
    QString table;
    int formNo = 0;
    int distId = 0;
    int schoolId = 0;
    int rocp = 0;
    int rocpDist = 0;
    int logUserGroup = 0;
    QString rocpName;
    QString rocpDistName;
    QString rocpSchoolName;
    int feFhType = 0;
    int denialCode = 0;
};

struct StepInput;

// One LEA of a run.
struct Lea {
    int districtId = 0;
    int schoolId = 0;
    QString name;
    QString fundingType;  // charter schools: charterFundingType
};

// What a run leaves behind.
enum class RunEnd { Completed, Aborted, Failed };

// An LEA whose inputs the run cannot calculate, with what the user can do about it.
struct RefusedLea {
    QString name;
    QString reason;
    int finishedBefore = 0;  // how many LEAs of the run were calculated before it: its place in the log
};

// Thrown by a step whose LEA must not be calculated: the run rolls that LEA back, keeps its line
// and goes on with the next LEA.
struct LeaRefusal : std::runtime_error {
    explicit LeaRefusal(const QString& why) : std::runtime_error(why.toStdString()), reason(why) {}
    QString reason;
};

struct RunOutcome {
    RunEnd end = RunEnd::Completed;
    QStringList finished;  // names of the LEAs whose results were committed
    QVector<RefusedLea> refused;  // LEAs skipped, in run order; their results are those of before
    QString leaNoun = QStringLiteral("LEA(s)");  // how the log counts the refused ("school(s)")
    QString failedLea;
    int failedStep = 0;
    QString failedCalculation;
    QString failure;
};

// The screen's side of a run: progress display, yield and abort request.
struct RunHooks {
    std::function<void(const QString&)> status;             // the LEA being processed
    std::function<void(const QString&)> caption;            // the step caption
    std::function<void(double, const QString&)> progress;   // bar width in twips, percent text
    std::function<void()> yield;                            // process pending window events
    // Whether the user has asked to stop; tested at the sequence's abort points.
    std::function<bool()> abortRequested;
    // Asked once a request has stopped the LEA and its transaction is rolled back, so that no
    // question waits while the run holds the database: true ends the run, false runs that LEA
    // again from its first step. Without it a request ends the run.
    std::function<bool()> confirmAbort;
    // Each calculation step as it starts, before its input rows are made.
    std::function<void(const StepCall&)> stepStarted;
    // A failed LEA: answers true to run the LEA again, false to end the run.
    std::function<bool(const RunOutcome&)> retryFailedLea;
};

// The outside calculation: answers whether it was made, `why` when not.
using Calculator =
    std::function<bool(const StepCall&, tv::Recordset&, tv::ComponentExtras*, tv::Connection&, QString* why)>;

// The calculation through the configured component, on the run's own connection.
Calculator componentCalculator();

struct RunSettings {
    QString batchType;          // "District Revenue Limit", ...
    double localPropertyTax = 0;  // txtLocRev
};

// One run over the LEAs of a batch type. The run keeps its own context: the global one is never
// written.
class RevenueBatchRun {
public:
    RevenueBatchRun(tv::Connection& connection, const clsGlobalParam& context, RunSettings settings,
                    Calculator calculator, RunHooks hooks);
    ~RevenueBatchRun();

    // The districts in scope, in name order.
    QVector<Lea> districts() const;
    // The open county offices of the county, in name order.
    QVector<Lea> countyOffices() const;
    // The open charter schools the logon may calculate, in school-name order.
    QVector<Lea> charterSchools() const;

    // Runs the district sequence over `leas`. Each LEA is one transaction: its old results are
    // emptied and its steps run inside it, so an abort or failure restores the LEA's old results
    // and leaves those finished before it. A question (abort, failure) is asked only after that
    // transaction has been rolled back.
    RunOutcome runDistricts(const QVector<Lea>& leas);
    // The county office sequence over `leas`, each county office one transaction in the same way.
    RunOutcome runCountyOffices(const QVector<Lea>& leas);
    RunOutcome runCharterSchools(const QVector<Lea>& leas);

    // One calculation step (the base revenue step): reads the step's rows of the result table
    // (adding the keyed row when there is none), hands them to the calculation, sets every row's
    // certification key and writes every row back whole by its own key. Throws on failure.
    void Base_Revenue(const StepCall& call);

    // The run's context after the steps: formname, DistrictID, FormNo and SchoolId of the last call.
    const clsGlobalParam& context() const { return m_context; }

private:
    // What a statement of the run is for. With the form, a variant and a table it names one
    // statement, whose text is made and prepared the first time the run needs it and which is
    // bound anew at every use: nothing done per LEA makes SQL text.
    enum class Use { Delete, Condition, Calls, ReadBack, Write, Inputs, Count, Total, Lookup };
    struct StatementKey {
        Use use;
        int form;
        int variant;
        QString table;
        bool operator<(const StatementKey& o) const
        {
            if (use != o.use)
                return use < o.use;
            if (form != o.form)
                return form < o.form;
            if (variant != o.variant)
                return variant < o.variant;
            return table < o.table;
        }
    };
    template <class Text>
    tv::PreparedStatement& statement(Use use, int form, int variant, const QString& table, Text&& text);

    // A step's result table and the rows it reads back (a condition on its columns), made once a
    // run for each calculation and form: whether the step makes input rows of its own (an empty
    // read-back then ends the step), and the statements that read, empty and write its rows.
    struct StepPlan {
        QString table;
        QSet<QString> known;  // the table's columns, upper case
        QStringList columns;
        bool ownInputs = false;
        tv::PreparedStatement* read = nullptr;
        tv::PreparedStatement* clear = nullptr;
        // The write, made for the fields the calculation's rows had when it was made.
        tv::PreparedStatement* write = nullptr;
        QStringList writtenFields;
        QVector<int> fieldOf;
    };
    StepPlan& planOf(const StepCall& call);
    // The plan's read-back columns for the form, and whether its step makes input rows of its own.
    void readBackOf(int formNo, StepPlan& plan) const;
    // The values of the plan's read-back columns for the call.
    QVariantList readBackValues(const StepCall& call, const StepPlan& plan) const;
    // Runs the step's input body (clear and insert of its input rows, where it has them).
    void inputBody(const StepCall& call, const StepPlan& plan, const QVariantList& readBack);
    // Inserts a body's input rows by the statement of the form and variant; `parts` gives the
    // inputs, the source and the condition when the statement is made.
    void insertInputs(const StepCall& call, const StepPlan& plan, int variant, const QVariantList& params,
                      const std::function<void(QVector<StepInput>& inputs, QString& from, QString& where)>& parts);
    // The names and totals the ROC/P and small-school steps complete before the calculation.
    void completeColumns(const StepCall& call, tv::Recordset& rows);
    static bool schoolInContext(int formNo);

    RunOutcome runLeas(const QVector<Lea>& leas, const QVector<BatchStep>& steps, double fullWidth,
                       const QString& leaNoun);
    void runLea(const Lea& lea, const QVector<BatchStep>& steps, double fullWidth, bool& aborted);
    QVector<StepCall> callsOf(const BatchStep& step, const Lea& lea);
    bool hasRows(const BatchStep& step, const QString& table, int districtId, const QString& where);
    // Schema look-ups, made once per run.
    QString canonical(const QString& table) const;
    const QSet<QString>& columnsOf(const QString& table) const;

    tv::Connection& m_connection;
    clsGlobalParam m_context;
    RunSettings m_settings;
    Calculator m_calculator;
    RunHooks m_hooks;
    int m_currentStep = 0;
    QString m_currentCalculation;
    std::map<StatementKey, std::unique_ptr<tv::PreparedStatement>> m_statements;
    std::map<std::pair<int, QString>, StepPlan> m_plans;
    mutable QHash<QString, QString> m_canonical;
    mutable QHash<QString, QSet<QString>> m_columns;
    QStringList m_resultTables;
    QStringList m_schoolZero;
    bool m_resultTablesRead = false;
};

template <class Text>
tv::PreparedStatement& RevenueBatchRun::statement(Use use, int form, int variant, const QString& table, Text&& text)
{
    StatementKey key{use, form, variant, table};
    auto it = m_statements.find(key);
    if (it == m_statements.end())
        it = m_statements.emplace(std::move(key), std::make_unique<tv::PreparedStatement>(m_connection, text())).first;
    return *it->second;
}

// The first column of the statement's first row, or an invalid value when there is none.
QVariant firstValue(tv::PreparedStatement& statement, const QVariantList& params);

// The result tables of a batch type that the catalogue flags, with the skipped special tables
// left out; only tables the schema has. `schoolZero` receives those emptied for school 0 only.
QStringList resultTables(tv::Connection& connection, const QString& batchType, QStringList* schoolZero);

// The condition that picks the calculated results of the batch type in the logon LEA's scope (user
// group of the context), narrowed to one district and school where they are not 0, with its
// values; false when the logon has no such scope. The condition is made only where asked for.
bool resultScope(const clsGlobalParam& context, const QString& batchType, int onlyDistrict, int onlySchool,
                 QString* condition, QVariantList* params);

// Empties the calculated results of the batch type in the logon LEA's scope (user group of the
// context); `onlyDistrict` narrows the scope to one district id when not 0. Values are bound.
// Answers the number of rows removed. The caller holds the transaction.
int DeleteCalculatedResults(tv::Connection& connection, const clsGlobalParam& context, const QString& batchType,
                            int onlyDistrict = 0);

// The log texts of a run.
// `noLeaLine` stands in the log of a completed run without LEAs ("No Charter listed").
QString runLog(const QDateTime& when, const QString& title, const RunOutcome& outcome, const QString& noLeaLine = {});

} // namespace revenue
