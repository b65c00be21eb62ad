// Checks that a statement raises a RunError with the given number.
#pragma once

#include <gtest/gtest.h>

#include "common/RunError.h"

// Runs the statement once and records a non-fatal failure when no RunError leaves it, or when the
// error's code differs from the expected number cast to 16 bits; the error's message is then shown
// too. Exceptions of other types pass through to the caller. The do-while wrapper makes the macro
// a single statement, so it also fits an unbraced if.
#define EXPECT_RUN_ERROR(statement, expectedNumber)                                   \
    do {                                                                              \
        bool raised_ = false;                                                         \
        try {                                                                         \
            statement;                                                                \
        } catch (const ::kova::RunError& error_) {                                    \
            raised_ = true;                                                           \
            EXPECT_EQ(error_.code(), static_cast<std::int16_t>(expectedNumber))       \
                << "raised \"" << error_.message() << "\"";                           \
        }                                                                             \
        EXPECT_TRUE(raised_) << "no RunError from: " #statement;                      \
    } while (false)
