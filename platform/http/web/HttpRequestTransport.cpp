// The request's browser half: what fetch() is given, and the reading of its answer. The browser
// verifies certificates itself; only https:// addresses reach here, and redirects are refused by
// the worker.
#include <algorithm>
#include <random>
#include <string_view>

#include "platform/http/HeaderRules.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/TransferCodes.h"
#include "platform/http/UrlHost.h"
#include "platform/http/web/FetchCall.h"

namespace platform {

std::string HostOfUrl(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return {};
    // With no path, query or fragment the search returns npos; npos less eight is still a huge
    // count, which substr cuts to the end of the text.
    std::string authority = url.substr(scheme.size(), url.find_first_of("/?#", scheme.size()) -
                                                          scheme.size());
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    // A bracketed IPv6 address holds colons itself, so it must return before the port is cut at
    // the first colon: "[::1]:8443" gives "[::1]". Without a closing bracket there is no host.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

namespace {
// A multipart boundary that no part's bytes contain.
std::string BoundaryFor(const MultipartForm& form) {
    std::random_device entropy;
    for (;;) {
        std::string boundary = "----roadmend" + std::to_string(entropy()) + std::to_string(entropy());
        bool clash = false;
        // A boundary found inside a part's data would end that part early, so a clash draws a new
        // one.
        for (const auto& part : form.parts) clash |= part.data.find(boundary) != std::string::npos;
        if (!clash) return boundary;
    }
}

// Quotes a field or file name for a Content-Disposition line (line breaks were refused before).
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // An unescaped quote would end the name early: a"b is written as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
}  // namespace

bool HttpRequest::Configure(const HttpClient&) {
    auto* call = static_cast<FetchCall*>(_transfer->easy);
    for (const auto& [name, value] : _headers) {
        // The headers are checked before anything is copied, so a refused request leaves the call
        // as it was.
        if (headers::HasLineBreak(name) || headers::HasLineBreak(value) || name.empty()) {
            Fail(transfer::kBadFunctionArgument,
                 "header \"" + name + "\" is empty or holds a line break");
            return false;
        }
    }
    call->url = _url;
    call->headers = _headers;
    // Only a raw body gets its default type here; a form's type needs the boundary, which
    // ConfigureBody makes.
    if (_kind == BodyKind::Raw && !headers::Has(_headers, "Content-Type"))
        call->headers.emplace_back("Content-Type", "application/octet-stream");
    // Capped at one day and rounded to whole milliseconds, so 2.5 becomes 2500; zero or less sets
    // no timeout.
    if (_timeoutSeconds > 0)
        call->timeoutMs = static_cast<long>(std::min(_timeoutSeconds, 86400.0) * 1000.0 + 0.5);
    return ConfigureBody();
}

bool HttpRequest::ConfigureBody() {
    if (_kind == BodyKind::Raw) {
        _transfer->body = std::move(_body);
        return true;
    }
    // These texts go into the part's header lines, where a line break would begin another header.
    for (const auto& part : _form.parts)
        if (headers::HasLineBreak(part.name) || headers::HasLineBreak(part.fileName) ||
            headers::HasLineBreak(part.contentType)) {
            Fail(transfer::kBadFunctionArgument,
                 "form part \"" + part.name + "\" has a line break in its name or type");
            return false;
        }
    const std::string boundary = BoundaryFor(_form);
    std::string body;
    for (const auto& part : _form.parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + Quoted(part.name);
        if (part.isFile) {
            body += "; filename=" + Quoted(part.fileName);
            if (!part.contentType.empty()) body += "\r\nContent-Type: " + part.contentType;
        }
        // The empty line ends the part's headers; the break after the data belongs to the next
        // boundary, not to the data.
        body += "\r\n\r\n" + part.data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    _transfer->body = std::move(body);
    static_cast<FetchCall*>(_transfer->easy)
        ->headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
    return true;
}

// Status and error text come from the FetchCall, which HttpWorker::CollectFinished fills when the
// fetch ends.
void HttpRequest::Finish(int code) {
    const auto* call = static_cast<const FetchCall*>(_transfer->easy);
    Conclude(code, call->status,
             call->error.empty() ? "the browser could not fetch it" : call->error);
}

}  // namespace platform
