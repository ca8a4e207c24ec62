#pragma once
// The Apple account sign-in state as the rest of the framework sees it.

#include <string>

#include "framework/native/EAppleAccountStatus.h"

namespace TvlNativeExtention {

class IAppleAccountData {
  public:
    virtual ~IAppleAccountData() = default;
    virtual std::string StatusDetailMessage() const = 0;
    virtual std::string Id() const = 0;
    virtual std::string Email() const = 0;
    virtual std::string UserFullName() const = 0;
    virtual EAppleAccountStatus Status() const = 0;
};

}  // namespace TvlNativeExtention
