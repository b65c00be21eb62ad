// SIGINT and SIGTERM during a batch run: noted, so that the workers stop
// between records and the run ends cleanly.
#pragma once

#include <atomic>

namespace kova {

class BatchSignals {
public:
    // Installs the handlers; the destructor puts the earlier ones back.
    BatchSignals();
    ~BatchSignals();
    BatchSignals(const BatchSignals&) = delete;
    BatchSignals& operator=(const BatchSignals&) = delete;

    // Raised by the first of the two signals.
    static const std::atomic<bool>& stop() noexcept;
    // The signal that raised it, 0 for none.
    static int signal() noexcept;
};

}  // namespace kova
