#include "engine/core/ExceptionGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

}  // namespace

std::string ExceptionGuard::DescribeCurrent() {
#ifdef __EMSCRIPTEN__
    // The browser build's exception support cannot name the type in flight; a std::exception's
    // own dynamic type names it below.
    const std::type_info* type = nullptr;
#else
    const std::type_info* type = abi::__cxa_current_exception_type();
#endif
    std::string text = type ? Demangle(type->name()) : "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        if (!type) text = Demangle(typeid(e).name());
        if (*e.what()) text += std::string(": ") + e.what();
    } catch (...) {
        // Not a std::exception: its type is all there is to tell.
    }
    return text;
}

void ExceptionGuard::LogCurrent(const Component* where, std::string_view call) {
    std::string location;
    if (where) {
        const SceneObject* object = where->gameObject();
        // typeid of the dereferenced pointer gives the derived component's type, not Component.
        location = "object \"" + (object ? object->Path() : std::string()) + "\", component " +
                   Demangle(typeid(*where).name()) + ", in " + std::string(call);
    } else {
        location = "in " + std::string(call);
    }
    Log::Exception(DescribeCurrent() + " (" + location + ")", "at " + location);
}

}  // namespace engine
