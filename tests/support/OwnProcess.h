#pragma once

namespace selvane_test {

// For a test that needs what only a new process has (nothing loaded a library yet, say): in the
// test program's own run it starts the program again for this test alone, waits for it (at most
// timeout_ms) and reports that run's failures, or a skip, as this test's failure; it returns false
// there, and the test returns. Inside that new run it returns true, and the test's body goes on.
bool runs_in_own_process(int timeout_ms = 120000);

}  // namespace selvane_test
