// In the browser the program is the page's WebAssembly module, not a file the program can read
// and hash: there is no executable to sign, so the signature is absent (and the host answers
// that, as it does for an unreadable file on the desktop).
#include "platform/host/HostSignature.h"

namespace host {

std::optional<std::string> HostSignature::Sha256Hex(const std::string&) {
    return std::nullopt;
}

}  // namespace host
