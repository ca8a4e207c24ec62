#pragma once
// One HTTPS POST: a raw body, a URL-encoded form or a multipart form, with headers and a timeout.
// Send() hands it to a client; completion is read from the flags (or awaited in a timed sequence
// with `co_await request->Completion()`). Only https:// addresses are sent, TLS certificates and
// host names are always verified, and redirects are not followed: a 3xx answer is an HTTP error.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpTransfer.h"
#include "platform/http/MultipartForm.h"

namespace platform {

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // A raw body; without a Content-Type header it is sent as application/octet-stream.
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body);
    // Fields encoded as application/x-www-form-urlencoded, in the given order.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const Fields& fields);
    static std::shared_ptr<HttpRequest> PostMultipart(std::string url, MultipartForm form);

    // A host name, IPv4 or bracketed IPv6 address, optionally with ":port": nothing in it could
    // change the scheme, user or path of an https:// address made from a configured host.
    static bool IsPlainHost(std::string_view host);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    void SetHeader(std::string name, std::string value);
    // Whole-request limit in seconds; 0 waits as long as it takes.
    void SetTimeout(double seconds) { _timeoutSeconds = seconds; }
    // Overrides the client's CA file for this request.
    void SetCaBundle(std::string path) { _caBundle = std::move(path); }

    // Starts the request; false (and done with a network error) when it cannot start.
    bool Send(HttpClient& client = HttpClient::Shared());
    // Stops a request in flight (its completion is never reported) and frees its transfer.
    void Release();

    bool isSent() const { return _sent; }
    bool isDone() const { return _done; }
    // A response arrived with a status other than 2xx (a redirect included).
    bool isHttpError() const { return _done && !_networkError && _responseCode >= 300; }
    // No response: a refused address, connection, TLS, timeout or an abandoned request.
    bool isNetworkError() const { return _done && _networkError; }
    long responseCode() const { return _responseCode; }
    // libcurl's result code (0 when a response arrived).
    int curlCode() const { return _curlCode; }
    // Why it failed; empty on success.
    const std::string& error() const { return _error; }
    // The response body.
    const std::string& text() const { return _response; }
    const std::string& url() const { return _url; }

    // `co_await request->Completion()` resumes once the request is done.
    engine::WaitPredicate Completion();

  private:
    friend class HttpClient;
    enum class BodyKind { Raw, Multipart };

    HttpRequest(std::string url, BodyKind kind) : _url(std::move(url)), _kind(kind) {}
    // False (and done with a network error) when the address's host is not a loopback address.
    bool RefuseUnlessLoopback();
    bool Configure(const HttpClient& client);
    bool ConfigureBody();
    // Ends a transfer that ran (each platform's transport reads its outcome, then calls Conclude).
    void Finish(int curlCode);
    // Takes the response and decides what went wrong, if anything: `networkWhy` for a transfer
    // code other than ok, else the HTTP status (redirects are not followed).
    void Conclude(int code, long status, std::string networkWhy);
    void Fail(int curlCode, std::string why);

    std::string _url;
    BodyKind _kind;
    std::string _body;
    MultipartForm _form;
    std::vector<std::pair<std::string, std::string>> _headers;
    double _timeoutSeconds = 0;
    std::string _caBundle;

    HttpClient* _client = nullptr;
    std::shared_ptr<HttpTransfer> _transfer;

    bool _sent = false, _done = false, _networkError = false;
    long _responseCode = 0;
    int _curlCode = 0;
    std::string _error, _response;
};

}  // namespace platform
