// The network the page's tests look at: stations that end each way, names
// holding markup, quotes, '&', '%', '#', '?', spaces and PC-set bytes, one
// station with more findings than the page shows; and made-up stations to
// make it as large as wanted.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "htmlreport/NetworkReport.h"

namespace kova::test {

// The eight stations of the sample, then `generated` made-up ones that end
// normally, their figures scattered so that every column sorts them
// differently.
NetworkReport sampleNetwork(std::size_t generated = 0);

// Writes a few bytes into every file the page links to, under `dir`,
// creating the directories on the way.
void writeLinkedFiles(const NetworkReport& report, const std::filesystem::path& dir);

// A test stand-in for the charts' daily-ETo thumbnail: a tiny bar chart of
// `values` [mm] with its title and description. `id` makes its element ids
// unique in the page.
std::string standInThumbnail(std::string_view id, std::string_view name, const std::vector<double>& values);

}  // namespace kova::test
