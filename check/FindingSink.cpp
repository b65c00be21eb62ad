/*
 * Keeps each code's earliest findings in a bounded heap and counts the rest. The header's add
 * overloads pass through offer, which counts first and then calls keep, or replaceLast once the
 * heap is full and the new finding comes earlier. finish merges the heaps into one sorted report
 * and clears the sink for reuse.
 */
#include "check/FindingSink.h"

#include <algorithm>

namespace kova {
namespace {

// A template because Kept is private and cannot be named here. The unique sequence in the key
// breaks ties, so the unstable std::sort still gives one fixed order.
template <typename T>
bool inOrder(const T& a, const T& b) {
    return a.key < b.key;
}

}  // namespace

std::uint64_t FileFindings::omitted(FindingCode code) const noexcept {
    const std::uint64_t counted = counts[static_cast<std::size_t>(code)];
    const auto kept = static_cast<std::uint64_t>(
        std::count_if(findings.begin(), findings.end(), [code](const Finding& f) { return f.code == code; }));
    return counted - kept;
}

void FindingSink::keep(std::vector<Kept>& kept, Finding finding, Key key) {
    kept.push_back(Kept{key, std::move(finding)});
    std::push_heap(kept.begin(), kept.end(), inOrder<Kept>);
}

void FindingSink::replaceLast(std::vector<Kept>& kept, Finding finding, Key key) {
    // Moves the latest finding to the back, where the earlier one overwrites it.
    std::pop_heap(kept.begin(), kept.end(), inOrder<Kept>);
    kept.back() = Kept{key, std::move(finding)};
    std::push_heap(kept.begin(), kept.end(), inOrder<Kept>);
}

void FindingSink::absorb(FileFindings other, std::string_view suffix) {
    for (std::size_t index = 0; index < findingCodeCount; ++index) {
        // Only the omitted ones are added here, since add counts the kept ones itself: of 25
        // findings, 5 come from this line and 20 from add.
        counts_[index] += other.omitted(static_cast<FindingCode>(index));
    }
    for (Finding& finding : other.findings) {
        finding.message += suffix;
        add(std::move(finding));
    }
}

FileFindings FindingSink::finish() {
    std::vector<Kept> all;
    FileFindings result;
    for (std::size_t index = 0; index < findingCodeCount; ++index) {
        for (Kept& kept : kept_[index]) all.push_back(std::move(kept));
        kept_[index].clear();
        const std::uint64_t count = counts_[index];
        result.counts[index] = count;
        switch (codeInfo(static_cast<FindingCode>(index)).severity) {
        case Severity::Error: result.errors += count; break;
        case Severity::Warning: result.warnings += count; break;
        case Severity::Note: result.notes += count; break;
        }
        counts_[index] = 0;
    }
    std::sort(all.begin(), all.end(), inOrder<Kept>);
    result.findings.reserve(all.size());
    for (Kept& kept : all) result.findings.push_back(std::move(kept.finding));
    sequence_ = 0;
    return result;
}

}  // namespace kova
