#pragma once

#include <exception>

namespace tessarine::ui {

// Logs an exception that a step swallowed.
void noteSkippedStep(const std::exception& e);

// Runs one statement of a procedure that carries on past failing statements: an exception
// of that statement is logged and swallowed; the procedure goes on with its next step.
// Returns whether the statement succeeded.
bool step(const auto& statement)
{
    try {
        statement();
        return true;
    } catch (const std::exception& e) {
        noteSkippedStep(e);
        return false;
    }
}

}
