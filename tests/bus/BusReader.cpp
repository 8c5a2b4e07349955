/*
 * Runs a Python script as a child process and talks with it in JSON, one object a line: requests
 * go to its standard input, answers come back on its standard output. Each public question goes
 * through ask, which writes the request and waits in readReply, so an answer is read before the
 * next question is sent. The constructor reads the script's greeting first; without it ask sends
 * nothing and the questions give empty results.
 */
#include "BusReader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace bustest {

namespace {

// The values stand in the order of Heard's fields. A missing key reads as empty or false, except
// the two window states, which read as true like the struct's own defaults.
Heard heard(const QJsonValue& v)
{
    const QJsonObject o = v.toObject();
    return {o.value(QLatin1String("role")).toString(), o.value(QLatin1String("name")).toString(),
            o.value(QLatin1String("value")).toString(), o.value(QLatin1String("description")).toString(),
            o.value(QLatin1String("checked")).toBool(), o.value(QLatin1String("labelledBy")).toString(),
            o.value(QLatin1String("page")).toString(), o.value(QLatin1String("read")).toString(),
            o.value(QLatin1String("window")).toString(), o.value(QLatin1String("windowActive")).toBool(true),
            o.value(QLatin1String("windowEnabled")).toBool(true)};
}

QList<Heard> heardList(const QJsonValue& v)
{
    QList<Heard> list;
    for (const QJsonValue& item : v.toArray())
        list << heard(item);
    return list;
}

} // namespace

BusReader::BusReader()
{
    // Qt joins the accessibility bus when it is first asked about accessibility.
    (void)QAccessible::isActive();
    // Debian's python, where the bus library lives, not whichever python comes first on the path.
    const QString script = QDir(qEnvironmentVariable("TV_SOURCE_DIR")).filePath(QStringLiteral("tests/bus/bus_reader.py"));
    m_reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_reader.start(QStringLiteral("/usr/bin/python3"), {script});
    if (!m_reader.waitForStarted(10000)) {
        ADD_FAILURE() << "the bus reader did not start: " << m_reader.errorString().toStdString();
        return;
    }
    // The first line comes unasked. A timeout or an early end gives an empty object, which leaves
    // m_ready false.
    m_ready = readReply().value(QLatin1String("ready")).toBool();
    EXPECT_TRUE(m_ready) << "the bus reader did not reach the accessibility bus";
}

BusReader::~BusReader()
{
    if (m_reader.state() == QProcess::NotRunning)
        return;
    m_reader.write("{\"cmd\": \"quit\"}\n");
    m_reader.closeWriteChannel();
    // The wait after kill lets the process end before m_reader is destroyed.
    if (!m_reader.waitForFinished(5000)) {
        m_reader.kill();
        m_reader.waitForFinished(5000);
    }
}

QJsonObject BusReader::readReply()
{
    // The reader calls into this program over the bus while it works: the events keep flowing.
    QElapsedTimer waited;
    waited.start();
    // A whole line is looked for before the state, so an answer left by a reader that has since
    // ended is still taken. The 100 ms timer wakes the loop without a signal, so the 120 s limit
    // is checked even when nothing arrives.
    while (!m_reader.canReadLine()) {
        if (m_reader.state() == QProcess::NotRunning || waited.elapsed() > 120000) {
            ADD_FAILURE() << "the bus reader gave no answer";
            return {};
        }
        QEventLoop loop;
        QObject::connect(&m_reader, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(&m_reader, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QJsonObject reply = QJsonDocument::fromJson(m_reader.readLine()).object();
    // An error fails the test but the reply is still returned; callers read its missing keys as
    // empty.
    if (reply.contains(QLatin1String("error")))
        ADD_FAILURE() << "the bus reader failed: " << reply.value(QLatin1String("error")).toString().toStdString();
    return reply;
}

QJsonObject BusReader::ask(const QJsonObject& request)
{
    if (!m_ready)
        return {};
    QCoreApplication::processEvents();
    // Compact JSON holds no line break, so the newline marks the end of the request.
    m_reader.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    return readReply();
}

QStringList BusReader::walk(const QString& title, QJsonArray* tables)
{
    const QJsonObject reply = ask({{QStringLiteral("cmd"), QStringLiteral("walk")}, {QStringLiteral("title"), title}});
    // Overwritten even without an answer, then with an empty array.
    if (tables)
        *tables = reply.value(QLatin1String("tables")).toArray();
    QStringList problems;
    for (const QJsonValue& p : reply.value(QLatin1String("problems")).toArray())
        problems << p.toString();
    return problems;
}

BusReader::Focus BusReader::focus(bool countFocused)
{
    const QJsonObject reply =
        ask({{QStringLiteral("cmd"), QStringLiteral("focus")}, {QStringLiteral("walk"), countFocused}});
    return {heardList(reply.value(QLatin1String("focused"))), heardList(reply.value(QLatin1String("announced")))};
}

QStringList BusReader::changes()
{
    QStringList told;
    for (const QJsonValue& v : ask({{QStringLiteral("cmd"), QStringLiteral("changes")}}).value(QLatin1String("changes")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString text = o.value(QLatin1String("told")).toString();
        // Event "name", role "label", name "Total", told "5" and shown give: name label "Total"
        // told "5". All texts are filled in by one call, so a "%1" inside a name stays as it is.
        told << QStringLiteral("%1 %2 \"%3\"%4%5")
                    .arg(o.value(QLatin1String("event")).toString(), o.value(QLatin1String("role")).toString(),
                         o.value(QLatin1String("name")).toString(),
                         text.isEmpty() ? QString() : QStringLiteral(" told \"%1\"").arg(text),
                         o.value(QLatin1String("shown")).toBool() ? QString() : QStringLiteral(" hidden"));
    }
    return told;
}

QString BusReader::applicationName()
{
    return ask({{QStringLiteral("cmd"), QStringLiteral("application")}}).value(QLatin1String("name")).toString();
}

} // namespace bustest
