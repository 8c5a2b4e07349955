#pragma once
// The steps a user takes on the export screen: ticking a node of its trees and answering the
// certification questions that Export asks.

#include "support/TestSupport.h"

#include <QString>

class frmExport;
class QTreeWidget;

namespace tvtest {

// Ticks the first node of the tree whose key starts so, as the node's own check box does
// (the screen's click rule included).
void tickExportNode(frmExport& screen, QTreeWidget* tree, const QString& keyStart);

// Queues the answers to the questions: the verification ticked, the first question's comment
// typed anew when given, every other question "No".
void answerCertificationQuestions(ScriptedPrompts& prompts, const QString& firstComment = {});

}  // namespace tvtest
