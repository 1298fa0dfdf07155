#pragma once

#include "platform/db/db_error.h"
#include "platform/files/file_error.h"

#include <exception>

namespace tessarine::ui {

// Logs an exception that a step swallowed.
void noteSkippedStep(const std::exception& e);

// What a step does with the run-time error it swallows: a write that the database's file, its
// folder or its disk refused is told in a box naming the file, so a change is never dropped
// unseen; every error is logged. The steps that follow a refused write in the same event are
// refused for the same reason and tell nothing more.
void skipFailedStep(const std::exception& e);

// Runs a statement and hands a run-time error of the database or of a file in it to
// handle; any other exception is a programming error and passes. Returns whether the
// statement succeeded.
bool onRunTimeError(const auto& statement, const auto& handle)
{
    try {
        statement();
        return true;
    } catch (const db::DbError& e) {
        handle(e);
    } catch (const files::FileError& e) {
        handle(e);
    }
    return false;
}

// Runs one statement of a procedure that carries on past failing statements: a run-time
// error of the database or of a file in that statement is swallowed (skipFailedStep), and the
// procedure goes on with its next step. Any other exception is a programming error and
// passes. Returns whether the statement succeeded.
bool step(const auto& statement)
{
    return onRunTimeError(statement, [](const std::exception& e) { skipFailedStep(e); });
}

}
