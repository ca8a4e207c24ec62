#include "platform/http/HttpRequest.h"

#include <curl/curl.h>

#include <cctype>
#include <string_view>

#include "engine/core/Log.h"

namespace platform {
namespace {

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

std::string UrlEncode(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

bool IsHttpsAddress(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// The host part of an address as libcurl reads it (IPv6 in brackets), without resolving it; empty
// when the address does not parse.
std::string HostOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string host;
    char* part = nullptr;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part)
        host = part;
    curl_free(part);
    curl_url_cleanup(parsed);
    return host;
}

bool HasHeader(const std::vector<std::pair<std::string, std::string>>& headers, const char* name) {
    for (const auto& [key, value] : headers)
        if (curl_strequal(key.c_str(), name)) return true;
    return false;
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

bool HttpRequest::IsPlainHost(std::string_view host) {
    constexpr std::string_view allowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]";
    return !host.empty() && host.find_first_not_of(allowed) == std::string_view::npos;
}

HttpRequest::~HttpRequest() {
    Release();
}

void HttpRequest::SetHeader(std::string name, std::string value) {
    for (auto& [key, old] : _headers)
        if (curl_strequal(key.c_str(), name.c_str())) {
            old = std::move(value);
            return;
        }
    _headers.emplace_back(std::move(name), std::move(value));
}

bool HttpRequest::Send(HttpClient& client) {
    if (_sent) return false;
    _sent = true;
    // The address is not quoted: a webhook address carries its secret.
    if (!IsHttpsAddress(_url)) {
        Fail(CURLE_UNSUPPORTED_PROTOCOL, "refused: only https:// addresses are sent");
        return false;
    }
    if (client.loopbackOnly() && !RefuseUnlessLoopback()) return false;
    _transfer = std::make_shared<HttpTransfer>();
    if (!_transfer->easy) {
        Fail(CURLE_FAILED_INIT, "could not create a transfer");
        return false;
    }
    if (!Configure(client)) return false;
    if (!client.Add(this, _transfer)) {
        Fail(CURLE_FAILED_INIT, "could not start the transfer");
        return false;
    }
    _client = &client;
    if (&client == &HttpClient::Shared()) client.AttachToCurrent();
    return true;
}

bool HttpRequest::RefuseUnlessLoopback() {
    const std::string host = HostOf(_url);
    if (HttpClient::IsLoopbackAddress(host)) return true;
    // The host alone is named: the rest of the address may carry a secret.
    const std::string why = "refused: \"" + host +
                            "\" is not a loopback address and this run sends only to loopback "
                            "(ROADMEND_NETWORK=loopback)";
    engine::Log::Warning("[HttpRequest] " + why);
    Fail(CURLE_COULDNT_CONNECT, why);
    return false;
}

bool HttpRequest::Configure(const HttpClient& client) {
    auto* easy = static_cast<CURL*>(_transfer->easy);
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : _headers) {
        if (HasLineBreak(name) || HasLineBreak(value) || name.empty()) {
            curl_slist_free_all(headers);
            Fail(CURLE_BAD_FUNCTION_ARGUMENT,
                 "header \"" + name + "\" is empty or holds a line break");
            return false;
        }
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    if (_kind == BodyKind::Raw && !HasHeader(_headers, "Content-Type"))
        headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
    // No "100 continue" round trip: bodies here are small.
    headers = curl_slist_append(headers, "Expect:");
    _transfer->headerList = headers;

    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, client.userAgent().c_str());  // libcurl copies it
    // A proxy from the environment would be reached by name, off this machine.
    if (client.loopbackOnly()) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, _transfer.get());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string& ca = _caBundle.empty() ? client.caBundle() : _caBundle;
    if (!ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    if (_timeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::min(_timeoutSeconds, 86400.0) * 1000.0 + 0.5));
    return ConfigureBody();
}

bool HttpRequest::ConfigureBody() {
    auto* easy = static_cast<CURL*>(_transfer->easy);
    if (_kind == BodyKind::Raw) {
        _transfer->body = std::move(_body);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(_transfer->body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _transfer->body.data());
        return true;
    }
    curl_mime* mime = curl_mime_init(easy);
    _transfer->mime = mime;
    for (const auto& part : _form.parts) {
        curl_mimepart* field = curl_mime_addpart(mime);
        curl_mime_name(field, part.name.c_str());
        curl_mime_data(field, part.data.data(), part.data.size());
        if (part.isFile) {
            curl_mime_filename(field, part.fileName.c_str());
            if (!part.contentType.empty()) curl_mime_type(field, part.contentType.c_str());
        }
    }
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    return true;
}

void HttpRequest::Finish(int curlCode) {
    _client = nullptr;
    _done = true;
    _curlCode = curlCode;
    curl_easy_getinfo(static_cast<CURL*>(_transfer->easy), CURLINFO_RESPONSE_CODE, &_responseCode);
    _response = std::move(_transfer->response);
    if (curlCode != CURLE_OK) {
        _networkError = true;
        _responseCode = 0;
        _error = _transfer->errorBuffer[0] ? _transfer->errorBuffer
                                           : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (_responseCode >= 300 && _responseCode < 400) {
        _error = "HTTP error " + std::to_string(_responseCode) + " (redirects are not followed)";
    } else if (_responseCode >= 400) {
        _error = "HTTP error " + std::to_string(_responseCode);
    }
    _transfer.reset();
}

void HttpRequest::Fail(int curlCode, std::string why) {
    if (_client) {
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

void HttpRequest::Release() {
    if (_client) Fail(CURLE_ABORTED_BY_CALLBACK, "released before it finished");
    _transfer.reset();
}

engine::WaitPredicate HttpRequest::Completion() {
    return engine::WaitUntil([self = shared_from_this()] { return self->isDone(); });
}

}  // namespace platform
