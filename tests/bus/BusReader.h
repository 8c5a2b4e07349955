#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace bustest {

// What the accessibility bus reports of one object.
struct Heard {
    QString role;
    QString name;
    QString value;
    QString description;
    bool checked = false;
    QString labelledBy;  // the label it is labelled by (an option's question)
    QString page;        // the nearest named panel around it (an entry page)
    QString read;        // its text as Orca reads a line, run by run of its text attributes
    // Of a focus announcement: its window, whether that window was active as the events up to it
    // told, and whether it was enabled then and when it was last activated (a reader says a
    // window disabled as it activates "grayed").
    QString window;
    bool windowActive = true;
    bool windowEnabled = true;
};

// The program as a screen reader reads it: a pyatspi reader on the accessibility bus, asked one
// question at a time while this program keeps answering the bus.
class BusReader {
public:
    BusReader();
    ~BusReader();
    bool ready() const { return m_ready; }

    // What a screen reader stumbles on in the shown window of that title; the tables' headers too.
    QStringList walk(const QString& title, QJsonArray* tables = nullptr);
    // The objects focused now, and what was announced as focused since the last question.
    struct Focus {
        QList<Heard> focused;
        QList<Heard> announced;
    };
    // Without `countFocused`, only what was announced (walking the window for focused objects is
    // most of a question's time).
    Focus focus(bool countFocused = true);
    // What was told of objects since the last question, besides the focus: name and description
    // changes, checked and selected states, text selections, each as "<event> <role> \"<name>\"", with
    // " told \"<text>\"" after it for a name or description change (its new text), and " hidden" last
    // for an object not shown (or gone) when the reader looked.
    QStringList changes();
    QString applicationName();

private:
    QJsonObject ask(const QJsonObject& request);
    QJsonObject readReply();

    QProcess m_reader;
    bool m_ready = false;
};

} // namespace bustest
