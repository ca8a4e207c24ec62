/*
 * Feeds the file through OpenSSL's digest in 64 KiB pieces, so memory use does not grow with the
 * file, then spells the digest as hex.
 */
#include "platform/host/HostSignature.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace host {

std::optional<std::string> HostSignature::Sha256Hex(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::array<char, 1 << 16> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short and sets the fail bit, yet its bytes count: 70000
        // bytes arrive as 65536 and then 4464.
        auto n = static_cast<size_t>(in.gcount());
        if (n && EVP_DigestUpdate(ctx.get(), buffer.data(), n) != 1) return std::nullopt;
    }
    // End of file also ends the loop; bad() tells a real read error apart.
    if (in.bad()) return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1) return std::nullopt;
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xa7 becomes "a7".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace host
