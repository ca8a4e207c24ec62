#pragma once
// Calls into behaviour code (a component's Start, Update or message handler, a UI listener, a
// console action) so that an exception it throws is logged as an exception, naming its type, its
// message, the object and the component, and the frame goes on.

#include <string>
#include <string_view>

namespace engine {

class Component;

class ExceptionGuard {
  public:
    ExceptionGuard() = delete;

    // Runs `fn`; false when it threw (and was logged). `where` may be null.
    template <typename F>
    static bool Run(const Component* where, std::string_view call, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            LogCurrent(where, call);
            return false;
        }
    }

    // Inside a catch block: logs the exception being handled.
    static void LogCurrent(const Component* where, std::string_view call);
    // "Type: message" of the exception being handled (inside a catch block).
    static std::string DescribeCurrent();
};

}  // namespace engine
