// Feeds arbitrary bytes to the readers of the host's answers: the envelope and every result
// record's data block.

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/native/TvlNativeAppleAccountData.h"
#include "framework/native/TvlNativeDeviceData.h"
#include "framework/native/TvlNativeResult_AllUngrantedPermissions.h"
#include "framework/native/TvlNativeResult_FreeStorageSize.h"
#include "framework/native/TvlNativeResult_InAppUpdateDownloaded.h"
#include "framework/native/TvlNativeResult_Installed.h"
#include "framework/native/TvlNativeResult_KeychainValue.h"
#include "framework/native/TvlNativeResult_Language.h"
#include "framework/native/TvlNativeResult_LoginAppleAccount.h"
#include "framework/native/TvlNativeResult_Network.h"
#include "framework/native/TvlNativeResult_PermissionGrantType.h"
#include "framework/native/TvlNativeResult_PushId.h"
#include "framework/native/TvlNativeResult_RequestPermissions.h"
#include "framework/native/TvlNativeResult_STimer.h"
#include "framework/native/TvlNativeResult_SchemeData.h"
#include "framework/native/TvlNativeResult_ShowAlert.h"
#include "fuzz/FuzzRuntime.h"

namespace {
// An unreadable answer becomes a failed one that says why; a readable one keeps its own code.
template <typename T>
void Read(const std::string& text) {
    std::string problem;
    auto result = TvlNativeResult_Base::ReadAs<T>(text, &problem);
    if (!result) __builtin_trap();
    // The check runs one way only. A reported problem must come with UNREADABLE_MESSAGE, but that
    // code without a problem passes, since a readable answer keeps whatever code it carries.
    if (!problem.empty() && result->ErrorCode() != TvlNativeResult_Base::UNREADABLE_MESSAGE)
        __builtin_trap();
    // The text is dropped; the call is there to run the formatting on whatever the answer filled
    // in.
    result->ToString();
}

// The comma fold calls Read once per type, left to right, for a list of any length.
template <typename... T>
void ReadAll(const std::string& text) {
    (Read<T>(text), ...);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Called for its effect alone: the first call turns the log echo off and starts the runtime,
    // later calls return the same one.
    fuzz::Runner();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Each type gets the same bytes, so a data block that suits one record also tries the others
    // with fields they may not expect. A new result type is covered only once it is listed here.
    ReadAll<TvlNativeResult_Base, TvlNativeAppleAccountData, TvlNativeDeviceData,
            TvlNativeResult_AllUngrantedPermissions, TvlNativeResult_FreeStorageSize,
            TvlNativeResult_InAppUpdateDownloaded, TvlNativeResult_Installed,
            TvlNativeResult_KeychainValue, TvlNativeResult_Language,
            TvlNativeResult_LoginAppleAccount, TvlNativeResult_Network,
            TvlNativeResult_PermissionGrantType, TvlNativeResult_PushId,
            TvlNativeResult_RequestPermissions, TvlNativeResult_STimer, TvlNativeResult_SchemeData,
            TvlNativeResult_ShowAlert>(text);
    return 0;
}
