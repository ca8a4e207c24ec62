#pragma once
// The one bridge operation that other framework parts (error reports) rely on.

#include <string>

namespace TvlNativeExtention {

class ITavrelNativeExtension {
  public:
    virtual ~ITavrelNativeExtension() = default;
    virtual std::string GetNetworkStatus() = 0;
};

}  // namespace TvlNativeExtention
