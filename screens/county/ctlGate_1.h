#pragma once

#include "shell/EntryPage.h"

// The one page of the gifted and talented education screen (form 28): the LEA's certification
// that its plan is approved and that it takes part, one check box bound to GateParticipation
// (a stored 1 ticks it, anything else clears it; it saves 1 or 0). Nothing depends on the LEA.
class ctlGate_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlGate_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    static const QString& certification();

    // The box's state as text: "1" ticked, "0" clear.
    QString GateParticipation() const;
    // Sets the box from a number written as text, as code (no PropChanged); other text leaves it.
    void setGateParticipation(const QString& text);
};
