// The request's libcurl half (the desktop's): options, body and the reading of its answer.

#include <algorithm>

#include "platform/http/CurlLibrary.h"
#include "platform/http/HeaderRules.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/TransferCodes.h"
#include "platform/http/UrlHost.h"

namespace platform {

// Send and Fail's other callers use the transfer codes while the worker reports libcurl's own, so
// a mismatch has to stop the build.
static_assert(transfer::kOk == CURLE_OK &&
                  transfer::kUnsupportedProtocol == CURLE_UNSUPPORTED_PROTOCOL &&
                  transfer::kFailedInit == CURLE_FAILED_INIT &&
                  transfer::kCouldNotConnect == CURLE_COULDNT_CONNECT &&
                  transfer::kTimedOut == CURLE_OPERATION_TIMEDOUT &&
                  transfer::kAbortedByCallback == CURLE_ABORTED_BY_CALLBACK &&
                  transfer::kBadFunctionArgument == CURLE_BAD_FUNCTION_ARGUMENT,
              "transfer codes are libcurl's");

// The host part of an address as libcurl reads it (IPv6 in brackets), without resolving it; empty
// when the address does not parse.
std::string HostOfUrl(const std::string& url) {
    // The loopback check runs before a transfer exists, so this may be the first use of the
    // library and has to cope with it being absent.
    const CurlFunctions* curl = CurlLibrary::Get();
    if (!curl) return {};
    CURLU* parsed = curl->url();
    std::string host;
    char* part = nullptr;
    if (parsed && curl->url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl->url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part)
        host = part;
    // The text belongs to libcurl and goes back to it once copied. Both calls accept null, so the
    // failed paths need no branches.
    curl->free(part);
    curl->url_cleanup(parsed);
    return host;
}

bool HttpRequest::Configure(const HttpClient& client) {
    const CurlFunctions* curl = CurlLibrary::Get();  // loaded: the transfer has a handle
    auto* easy = static_cast<CURL*>(_transfer->easy);
    curl_slist* list = nullptr;
    for (const auto& [name, value] : _headers) {
        // A line break would end the header early and turn the rest into headers of its own. The
        // list is freed by hand here because the transfer does not own it yet.
        if (headers::HasLineBreak(name) || headers::HasLineBreak(value) || name.empty()) {
            curl->slist_free_all(list);
            Fail(CURLE_BAD_FUNCTION_ARGUMENT,
                 "header \"" + name + "\" is empty or holds a line break");
            return false;
        }
        list = curl->slist_append(list, (name + ": " + value).c_str());
    }
    // Without this libcurl would label a raw body as a URL-encoded form. Multipart is left alone
    // because libcurl writes that header itself, with the boundary.
    if (_kind == BodyKind::Raw && !headers::Has(_headers, "Content-Type"))
        list = curl->slist_append(list, "Content-Type: application/octet-stream");
    // No "100 continue" round trip: bodies here are small.
    list = curl->slist_append(list, "Expect:");
    // From here the transfer frees the list, so later exits need no cleanup.
    _transfer->headerList = list;

    curl->easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which do not mix with transfers on a worker
    // thread.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_USERAGENT, client.userAgent().c_str());  // libcurl copies it
    // A proxy from the environment would be reached by name, off this machine.
    if (client.loopbackOnly()) curl->easy_setopt(easy, CURLOPT_PROXY, "");
    // libcurl keeps this pointer and the write callback's one below without copying, so the
    // transfer must stay at its address while the handle is in use.
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, _transfer->errorBuffer);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnData);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, _transfer.get());
    curl->easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host; the option above only checks its chain of
    // trust.
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The request's file wins over the client's; when both are empty the option stays unset and
    // libcurl uses its default store.
    const std::string& ca = _caBundle.empty() ? client.caBundle() : _caBundle;
    if (!ca.empty()) curl->easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    // Zero or less sets no limit. Longer times are capped at a day, 86,400,000 ms, which fits a
    // 32-bit long; adding 0.5 rounds to the nearest millisecond.
    if (_timeoutSeconds > 0)
        curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::min(_timeoutSeconds, 86400.0) * 1000.0 + 0.5));
    return ConfigureBody();
}

bool HttpRequest::ConfigureBody() {
    const CurlFunctions* curl = CurlLibrary::Get();
    auto* easy = static_cast<CURL*>(_transfer->easy);
    if (_kind == BodyKind::Raw) {
        // libcurl reads the POST body in place, so it moves to the transfer, which can outlive the
        // request.
        _transfer->body = std::move(_body);
        // With an explicit size, zero bytes in the body are sent too; otherwise libcurl would stop
        // at the first one.
        curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(_transfer->body.size()));
        curl->easy_setopt(easy, CURLOPT_POSTFIELDS, _transfer->body.data());
        return true;
    }
    curl_mime* mime = curl->mime_init(easy);
    _transfer->mime = mime;
    for (const auto& part : _form.parts) {
        curl_mimepart* field = curl->mime_addpart(mime);
        curl->mime_name(field, part.name.c_str());
        // Copies the bytes, so the form may go away with the request during the transfer.
        curl->mime_data(field, part.data.data(), part.data.size());
        if (part.isFile) {
            curl->mime_filename(field, part.fileName.c_str());
            if (!part.contentType.empty()) curl->mime_type(field, part.contentType.c_str());
        }
    }
    curl->easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    return true;
}

void HttpRequest::Finish(int curlCode) {
    const CurlFunctions* curl = CurlLibrary::Get();  // only a started transfer finishes
    long status = 0;
    // Must run before Conclude, which drops the transfer and may free its handle. The status stays
    // 0 when no response arrived.
    curl->easy_getinfo(static_cast<CURL*>(_transfer->easy), CURLINFO_RESPONSE_CODE, &status);
    std::string why;
    // The buffer holds libcurl's detailed message, but stays empty for a transfer that never ran,
    // so the code's general text stands in.
    if (curlCode != CURLE_OK)
        why = _transfer->errorBuffer[0] ? _transfer->errorBuffer
                                        : curl->easy_strerror(static_cast<CURLcode>(curlCode));
    Conclude(curlCode, status, std::move(why));
}

}  // namespace platform
