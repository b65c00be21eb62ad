// SIGINT, SIGTERM and SIGHUP during a batch run: noted, so that the workers
// stop between records (or at the next read of a weather file) and the run
// ends cleanly, with the status 128 plus the signal.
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

    // Raised by the first of the signals.
    static const std::atomic<bool>& stop() noexcept;
    // The signal that raised it, 0 for none.
    static int signal() noexcept;
};

}  // namespace kova
