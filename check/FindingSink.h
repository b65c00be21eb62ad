// The findings of one weather file, held within a fixed bound whatever the
// file's length: of each code the first 20 in line order are kept, the rest
// only counted. The checks may find things out of line order (a flat run is
// known only where it ends); the kept ones come out sorted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/Finding.h"

namespace kova {

// What a file's report holds.
struct FileFindings {
    std::vector<Finding> findings;  // the kept ones, by place, then in the order found
    std::array<std::uint64_t, findingCodeCount> counts{};  // every finding, kept or not
    std::uint64_t errors = 0;
    std::uint64_t warnings = 0;
    std::uint64_t notes = 0;

    // How many findings of the code were counted but not kept.
    std::uint64_t omitted(FindingCode code) const noexcept;
};

class FindingSink {
public:
    static constexpr std::size_t keptPerCode = 20;

    // `makeMessage()` gives the message; it is called only for a finding that
    // is kept, so a flood of findings costs no text.
    template <typename MakeMessage>
    void add(FindingCode code, Place place, MakeMessage&& makeMessage) {
        offer(code, place, [&] { return Finding{place, code, makeMessage(), std::nullopt}; });
    }

    // The same for a finding that concerns one field.
    template <typename MakeMessage>
    void add(FindingCode code, Place place, FindingField field, MakeMessage&& makeMessage) {
        offer(code, place, [&] {
            Finding finding{place, code, makeMessage(), std::nullopt};
            finding.field = field.field;
            finding.value.assign(field.value);
            return finding;
        });
    }

    // A finding made already (a period's, whose message is known when it ends).
    void add(Finding finding) {
        const FindingCode code = finding.code;
        const Place place = finding.place;
        offer(code, place, [&finding] { return std::move(finding); });
    }

    // Another sink's findings, each message with `suffix` added: the kept
    // ones offered again, the omitted only counted (they come after the kept).
    void absorb(FileFindings other, std::string_view suffix);

    // Every finding of the file; the sink is left empty.
    FileFindings finish();

private:
    struct Key {
        Place place;
        std::uint64_t sequence = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Kept {
        Key key;
        Finding finding;
    };

    void setPeriod(FindingCode code, Place place, Period period);

    template <typename MakeFinding>
    void offer(FindingCode code, Place place, MakeFinding&& makeFinding) {
        const std::size_t index = static_cast<std::size_t>(code);
        ++counts_[index];
        std::vector<Kept>& kept = kept_[index];
        const Key key{place, sequence_++};
        if (kept.size() < keptPerCode) {
            keep(kept, makeFinding(), key);
        } else if (key < kept.front().key) {
            replaceLast(kept, makeFinding(), key);
        }
    }

    // Each code's kept findings form a heap whose top is the last in order.
    static void keep(std::vector<Kept>& kept, Finding finding, Key key);
    static void replaceLast(std::vector<Kept>& kept, Finding finding, Key key);

    std::array<std::vector<Kept>, findingCodeCount> kept_;
    std::array<std::uint64_t, findingCodeCount> counts_{};
    std::uint64_t sequence_ = 0;
};

}  // namespace kova
