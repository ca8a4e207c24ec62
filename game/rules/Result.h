#pragma once
// Outcome of one stage run.

namespace roadmend {

enum class Result : int { None = 0, Fail = 1, Success = 2 };

}  // namespace roadmend
