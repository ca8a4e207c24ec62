#pragma once
// Result codes of a transfer. They carry libcurl's numbers, which the desktop's transfers report,
// so a code means the same in logs and to callers wherever the program runs.

namespace platform::transfer {

constexpr int kOk = 0;
constexpr int kUnsupportedProtocol = 1;
constexpr int kFailedInit = 2;
constexpr int kCouldNotConnect = 7;
constexpr int kTimedOut = 28;
constexpr int kAbortedByCallback = 42;
constexpr int kBadFunctionArgument = 43;

}  // namespace platform::transfer
