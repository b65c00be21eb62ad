// The data file's header row against the layout: the index of every column
// the layout names. A name is matched exactly, blanks on either side of the
// header's names put aside. A name the header lacks, or holds more than
// once, is a fault at the name's place in the layout, listing the header's
// names; `flag = "next"` takes the column after the value's, which must
// exist.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "input/layout/CsvRows.h"
#include "input/layout/Layout.h"
#include "input/layout/LayoutFault.h"

namespace kova {

inline constexpr std::size_t noColumn = std::numeric_limits<std::size_t>::max();

struct QuantityIndex {
    std::size_t value = noColumn;
    std::size_t flag = noColumn;  // noColumn: the value has no flag
};

struct HeaderColumns {
    std::array<QuantityIndex, quantityCount> quantities;  // by Quantity
    // The time columns of the layout's form; the others stay noColumn.
    std::size_t stamp = noColumn, date = noColumn, hour = noColumn;
    std::size_t year = noColumn, month = noColumn, day = noColumn;
    std::size_t station = noColumn;
    std::size_t count = 0;  // the header's columns: a data row must hold as many
};

struct HeaderMatch {
    HeaderColumns columns;
    std::vector<LayoutFault> faults;
    bool ok() const noexcept { return faults.empty(); }
};

HeaderMatch matchHeader(const Layout& layout, const CsvRow& header);

}  // namespace kova
