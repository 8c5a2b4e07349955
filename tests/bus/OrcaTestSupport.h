#pragma once

// What an Orca user hears, read from Orca's own log: keys through the accessibility bus with Orca
// listening (run-with-orca.sh starts it), each step held to what Orca itself says before the next
// key (on a busy machine Orca falls seconds behind).
#include "../shell/GridsTestSupport.h"

#include <QString>
#include <functional>

namespace tv {
class EntryScreen;
}

namespace bustest {

class OrcaTest : public shelltest::GridsTest {
protected:
    void SetUp() override;

    // Waits until Orca has said, after what the steps before heard, whole lines of speech matching
    // `lines` (a regular expression); the wait ends on Orca's speech, the backstop only on a fault.
    void expectOrcaSays(const QString& what, const QString& lines);
    // A key as the user presses it, handed to the bus first.
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Logs on, chooses the period and the LEA list, presses the LEA's row and opens the form's
    // screen, where `inside` runs once Orca has heard the window.
    void open(const char* contact, const char* period, const char* list, int district, int school, const QString& form,
              const std::function<void(tv::EntryScreen&)>& inside);

private:
    // Orca's speech so far, a line each, read from its log as it grows (run-with-orca.sh has Orca
    // write it line by line), and how far the steps have heard into it.
    void readOrcaLog();
    QString m_said;
    qint64 m_logRead = 0;
    qsizetype m_heardTo = 0;
};

} // namespace bustest
