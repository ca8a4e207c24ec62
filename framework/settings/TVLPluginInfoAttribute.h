#pragma once
// Marks the main class of each framework plug-in with its name and version, e.g.
//   static constexpr TVLGSP::TVLPluginInfoAttribute PluginInfo{"TvlPluginLogger", "2019.0.5"};

namespace TVLGSP {

struct TVLPluginInfoAttribute {
    const char* pluginName;
    const char* version;
};

}  // namespace TVLGSP
