// What the end-to-end tests share: the program, the bundled example, the
// expected files, and a temporary directory to run in.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/TempDir.h"

namespace kova::test {

inline const std::string kovaBinary = KOVA_BINARY;
inline const std::string examplesDir = KOVA_EXAMPLES;
inline const std::string expectedDir = KOVA_E2E_DATA;

inline constexpr std::string_view legend =
    " Sta,   CalDate,  Hr, DOY,   Rs,     T,     U,    Td,    Rn,     G,     H,    LE,   ETo";

// The bundled example's weather file.
std::string exampleStation();
// A committed expected file of tests/e2e/data.
std::string expectedFile(std::string_view name);

// The lines of a text whose lines end in CR LF; the last line need not end.
std::vector<std::string> crlfLines(std::string_view text);

// " <digits> Bytes free", the listing's last line.
bool isFreeSpaceLine(std::string_view line);

// The text with every error report address (" at address 0007:B6A1")
// written as " at address XXXX:XXXX"; an address not of that form stays.
std::string steadyAddresses(std::string text);

// The first error report address in the text; empty when there is none.
std::string firstAddress(std::string_view text);

class RunInDirectory : public ::testing::Test {
protected:
    // kova run in the directory with `answers` as its standard input; as
    // `asPlainUser`, a run started by root runs as nobody (a copy of kova
    // that nobody can reach).
    ProcessResult run(std::string_view answers, bool asPlainUser = false);
    // Why a run as a plain user cannot reach the directory; empty when it can.
    std::string whyNoPlainUserRun() const;

    // Standard output with the directory's path and the free space, which
    // change from run to run, replaced by <DIR> and <FREE>.
    std::string steadyOutput(const ProcessResult& result) const;

    TempDir dir_;
};

}  // namespace kova::test
