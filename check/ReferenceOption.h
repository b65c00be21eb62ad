// The option `--reference short|tall` of the commands that run or check a
// station: which reference surface the numbers are for, short by default.
#pragma once

#include <map>
#include <string>

#include <CLI/CLI.hpp>

#include "common/Reference.h"

namespace kova {

inline CLI::Option* addReferenceOption(CLI::App& command, Reference& reference, const std::string& help) {
    std::map<std::string, Reference> byName;
    for (const Reference each : {Reference::Short, Reference::Tall}) byName.emplace(referenceName(each), each);
    return command.add_option("--reference", reference, help)
        ->type_name("short|tall")
        ->transform(CLI::CheckedTransformer(byName));
}

}  // namespace kova
