/*
 * Builds POST requests and takes each through one pass from unsent to in flight to done. Send
 * checks the address, makes a transfer, lets Configure fill it in and hands both to the client. A
 * transfer that ran comes back through Conclude, while refusals, failed starts and early releases
 * go through Fail; both set the result flags and drop the transfer. A non-null _client marks a
 * request in flight, which is how Fail and Release know whether there is something to stop.
 */
#include "platform/http/HttpRequest.h"

#include <cctype>
#include <string_view>

#include "engine/core/Log.h"
#include "platform/http/HeaderRules.h"
#include "platform/http/HttpTransfer.h"
#include "platform/http/TransferCodes.h"
#include "platform/http/UrlHost.h"

namespace platform {
namespace {

// Percent-encodes every byte but the unreserved ones (letters, digits, "-._~").
std::string UrlEncode(const std::string& text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += c;
        } else {
            // Plain char may be signed, and a negative value would index kHex out of range. The
            // UTF-8 bytes C3 A9 come out as "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

bool IsHttpsAddress(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), BodyKind::Raw));
    request->_body = std::move(body);
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each field adds at least "=", so an empty body means the first field. {a, "1 2"} and {b,
        // "&"} give "a=1%202&b=%26".
        if (!body.empty()) body += '&';
        body += UrlEncode(name) + '=' + UrlEncode(value);
    }
    auto request = Post(std::move(url), std::move(body));
    request->SetHeader("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostMultipart(std::string url, MultipartForm form) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), BodyKind::Multipart));
    request->_form = std::move(form);
    return request;
}

// '/', '@', '?', '#' and '%' are left out of the allowed set; adding one would let a configured
// host reach into other parts of the address.
bool HttpRequest::IsPlainHost(std::string_view host) {
    constexpr std::string_view allowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]";
    return !host.empty() && host.find_first_not_of(allowed) == std::string_view::npos;
}

HttpRequest::~HttpRequest() {
    Release();
}

void HttpRequest::SetHeader(std::string name, std::string value) {
    // A matching name keeps its place and first spelling and takes the new value, so a caller can
    // override the Content-Type set by PostForm without sending two.
    for (auto& [key, old] : _headers)
        if (headers::SameName(key, name)) {
            old = std::move(value);
            return;
        }
    _headers.emplace_back(std::move(name), std::move(value));
}

bool HttpRequest::Send(HttpClient& client) {
    // A request is good for one Send. The flag is set before the checks, so a refused request
    // cannot be sent again either.
    if (_sent) return false;
    _sent = true;
    // The address is not quoted: a webhook address carries its secret.
    if (!IsHttpsAddress(_url)) {
        Fail(transfer::kUnsupportedProtocol, "refused: only https:// addresses are sent");
        return false;
    }
    if (client.loopbackOnly() && !RefuseUnlessLoopback()) return false;
    _transfer = std::make_shared<HttpTransfer>();
    if (!_transfer->easy) {
        Fail(transfer::kFailedInit, "could not create a transfer");
        return false;
    }
    if (!Configure(client)) return false;
    if (!client.Add(this, _transfer)) {
        Fail(transfer::kFailedInit, "could not start the transfer");
        return false;
    }
    // Set only after Add succeeds: until then Fail must not ask the client to remove a request it
    // never took.
    _client = &client;
    if (&client == &HttpClient::Shared()) client.AttachToCurrent();
    return true;
}

bool HttpRequest::RefuseUnlessLoopback() {
    const std::string host = HostOfUrl(_url);
    if (HttpClient::IsLoopbackAddress(host)) return true;
    // The host alone is named: the rest of the address may carry a secret.
    const std::string why = "refused: \"" + host +
                            "\" is not a loopback address and this run sends only to loopback "
                            "(ROADMEND_NETWORK=loopback)";
    engine::Log::Warning("[HttpRequest] " + why);
    Fail(transfer::kCouldNotConnect, why);
    return false;
}

void HttpRequest::Fail(int curlCode, std::string why) {
    if (_client) {
        // Remove needs the transfer, so this comes before the reset below.
        _client->Remove(this, _transfer);
        _client = nullptr;
    }
    _done = true;
    _networkError = true;
    _curlCode = curlCode;
    _responseCode = 0;
    _error = std::move(why);
    _transfer.reset();
}

void HttpRequest::Conclude(int code, long status, std::string networkWhy) {
    _client = nullptr;
    _done = true;
    _curlCode = code;
    _responseCode = status;
    // The body is kept for HTTP errors too, so callers can read the server's explanation.
    _response = std::move(_transfer->response);
    if (code != transfer::kOk) {
        _networkError = true;
        // A transfer can break after its status line arrived, say a timeout in the middle of a 200
        // answer; zero keeps that from looking like a response.
        _responseCode = 0;
        _error = std::move(networkWhy);
    } else if (_responseCode >= 300 && _responseCode < 400) {
        _error = "HTTP error " + std::to_string(_responseCode) + " (redirects are not followed)";
    } else if (_responseCode >= 400) {
        _error = "HTTP error " + std::to_string(_responseCode);
    }
    _transfer.reset();
}

// In flight, this ends the request as a network error. A finished request keeps its result, and
// one never sent stays not done.
void HttpRequest::Release() {
    if (_client) Fail(transfer::kAbortedByCallback, "released before it finished");
    _transfer.reset();
}

engine::WaitPredicate HttpRequest::Completion() {
    // The predicate shares ownership, so the request lives as long as something waits on it.
    // Without a Send, isDone stays false and the wait does not end.
    return engine::WaitUntil([self = shared_from_this()] { return self->isDone(); });
}

}  // namespace platform
