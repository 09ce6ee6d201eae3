#pragma once

// Every test program links this: before main() runs, the settings store is
// redirected to a fresh temporary directory (the user's own file is never
// touched) and the timing helper gets a small scale factor.
namespace TestEnv {

// Scale factor of the timing helper in tests.
constexpr double kTimeScale = 0.02;

// The temporary configuration directory of this test process.
const char* configDir();

} // namespace TestEnv
