#pragma once
// Error reports for a developer's run (`roadmend --report-errors`): the collector's settings from
// the build settings and the user's configuration, which alone holds where reports go. With an
// upload channel list and a token, errors are uploaded with a screen capture; with only a webhook
// address they are posted as webhook messages.

#include <optional>

#include "framework/reports/InitParam.h"

namespace Tavrel {
class UserConfiguration;
}

namespace TvlLogCollector {

class DeveloperReports {
  public:
    // Fills and initialises the collector and switches it on; false, with one line saying what
    // is missing (never a configured value), when the configuration names no report channel.
    static bool SwitchOn();
    // The settings SwitchOn uses; none when `config` names no channel or names a bad API host.
    static std::optional<InitParam> Settings(const Tavrel::UserConfiguration& config);
};

}  // namespace TvlLogCollector
