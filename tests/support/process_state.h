#pragma once

namespace testing_support {

// Puts every process-wide flag and record back as a new run of the
// application finds them, so that no test sees what the one before it left.
void ResetProcessState();

}  // namespace testing_support
