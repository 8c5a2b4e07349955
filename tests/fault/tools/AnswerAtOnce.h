#pragma once

// How the tools that run the program tell and answer a message box: written to standard output as
// "[<title>] <text>" (its details beside), answered at once OK, else Yes, else Cancel (so a question
// about another copy's claim never loops).
#include "core/PromptService.h"

#include <cstdio>

inline tv::PromptButton answerAtOnce(const tv::PromptRequest& request)
{
    std::printf("[%s] %s\n", qPrintable(request.title),
                qPrintable(request.details.isEmpty() ? request.text : request.text + QLatin1Char('\n') + request.details));
    std::fflush(stdout);
    for (tv::PromptButton choice : {tv::PromptButton::Ok, tv::PromptButton::Yes, tv::PromptButton::Cancel})
        if (request.buttons.contains(choice))
            return choice;
    return request.buttons.value(0, tv::PromptButton::Ok);
}
