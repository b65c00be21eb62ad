#include "batch/Summary.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tidy/CsvField.h"

namespace kova {
namespace {

// A date text's bytes as the screen shows them, in UTF-8.
std::string shownText(std::string_view text) {
    std::string out;
    appendPcTextAsUtf8(out, text);
    return out;
}

std::string csvField(const std::string& text) {
    std::string field;
    appendCsvField(field, text);
    return field;
}

struct Row {
    std::string file, outcome, records, days, eto, first, last;
};

}  // namespace

std::string etoText(long double sum) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2Lf", sum);
    return text;
}

void writeSummaryTable(std::ostream& out, const std::vector<StationOutcome>& outcomes) {
    std::vector<Row> rows;
    rows.push_back({"file", "outcome", "records", "days", "ETo mm", "first date", "last date"});
    for (const StationOutcome& o : outcomes) {
        rows.push_back({shownText(o.file), outcomeText(o), std::to_string(o.records), std::to_string(o.days),
                        etoText(o.etoSum), shownText(o.firstDate), shownText(o.lastDate)});
    }
    std::size_t width[7] = {};
    for (const Row& row : rows) {
        const std::string* cells[] = {&row.file, &row.outcome, &row.records, &row.days, &row.eto, &row.first, &row.last};
        for (std::size_t i = 0; i < 7; ++i) width[i] = std::max(width[i], cells[i]->size());
    }
    for (const Row& row : rows) {
        const std::string* cells[] = {&row.file, &row.outcome, &row.records, &row.days, &row.eto, &row.first, &row.last};
        std::string line;
        for (std::size_t i = 0; i < 7; ++i) {
            const std::string& cell = *cells[i];
            const std::string pad(width[i] - cell.size(), ' ');
            const bool right = i >= 2 && i <= 4;
            if (i > 0) line += "  ";
            line += right ? pad + cell : cell + (i == 6 ? "" : pad);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
}

bool writeSummaryCsv(const std::string& path, const std::vector<StationOutcome>& outcomes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << summaryCsvHeader << "\r\n";
    for (const StationOutcome& o : outcomes) {
        const bool failed = o.failed() && o.error;
        file << csvField(shownText(o.file)) << ',' << csvField(std::string(outcomeWord(o.end))) << ','
             << (failed ? std::to_string(o.error->code()) : "") << ','
             << csvField(failed ? std::string(o.error->message()) : "") << ','
             << (failed && o.place.line > 0 ? std::to_string(o.place.line) : "") << ','
             << (failed && o.place.record > 0 ? std::to_string(o.place.record) : "") << ',' << o.records << ','
             << o.days << ',' << etoText(o.etoSum) << ',' << csvField(shownText(o.firstDate)) << ','
             << csvField(shownText(o.lastDate)) << "\r\n";
    }
    file.flush();
    return static_cast<bool>(file);
}

}  // namespace kova
