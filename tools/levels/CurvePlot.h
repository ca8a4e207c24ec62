#pragma once
// The stage curve as a picture: difficulty, taps and slack per stage in three panels over the
// same stage axis, episodes shaded and named, the fairness floor of the slack drawn in.

#include <string>

#include "tools/levels/StageCurve.h"

namespace roadmend::levels {

class CurvePlot {
  public:
    // Writes the PNG; false with `error` naming the file when it cannot be written.
    static bool Write(const StageCurve& curve, const std::string& path, std::string& error);
};

}  // namespace roadmend::levels
