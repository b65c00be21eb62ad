/*
 * Each function makes a byte source and hands it over to a new ScannedRecords, which owns it from
 * then on.
 */
#include "input/ScannedRecords.h"

#include "input/InputFile.h"
#include "input/StringSource.h"

namespace kova {

std::unique_ptr<RecordSource> openWeatherFile(std::string_view name) {
    return std::make_unique<ScannedRecords>(std::make_unique<InputFile>(name));
}

std::unique_ptr<RecordSource> weatherBytes(std::string bytes) {
    return std::make_unique<ScannedRecords>(std::make_unique<StringSource>(std::move(bytes)));
}

}  // namespace kova
