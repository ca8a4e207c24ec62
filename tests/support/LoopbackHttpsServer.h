#pragma once
// A real HTTPS server on 127.0.0.1 for tests: a fresh self-signed certificate for the address
// (subjectAltName IP:127.0.0.1) made with OpenSSL, every received POST recorded, and the answer's
// status, body and delay chosen by the test. Header-only because test binaries of several folders
// use it.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Writes a fresh key and a self-signed certificate for 127.0.0.1 as two PEM files.
inline void WriteLoopbackCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("cannot create a key or certificate");
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(std::time(nullptr)));
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const char* ext : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
        std::string text = ext;
        auto eq = text.find('=');
        X509_EXTENSION* e =
            X509V3_EXT_conf(nullptr, &ctx, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
        if (!e) throw std::runtime_error("cannot add extension " + text);
        X509_add_ext(cert, e, -1);
        X509_EXTENSION_free(e);
    }
    if (!X509_sign(cert, key, EVP_sha256()))
        throw std::runtime_error("cannot sign the certificate");
    FILE* c = std::fopen(certPath.c_str(), "wb");
    FILE* k = std::fopen(keyPath.c_str(), "wb");
    if (!c || !k) throw std::runtime_error("cannot write the certificate files");
    PEM_write_X509(c, cert);
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(c);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

class LoopbackHttpsServer {
  public:
    struct Received {
        std::string path, body, contentType;
        httplib::Headers headers;
        httplib::MultipartFormDataMap files;
        httplib::Params params;  // the fields of a URL-encoded form
    };

    LoopbackHttpsServer() {
        _dir = std::filesystem::temp_directory_path() /
               ("roadmend-tls-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
        std::filesystem::create_directories(_dir);
        WriteLoopbackCertificate(caPath(), keyPath());
        _server = std::make_unique<httplib::SSLServer>(caPath().c_str(), keyPath().c_str());
        if (!_server->is_valid())
            throw std::runtime_error("the TLS server could not load its certificate");
        // One request per connection, so that stopping never waits for an idle keep-alive.
        _server->set_keep_alive_max_count(1);
        _server->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Handle(req, res);
        });
        _port = _server->bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("cannot bind a loopback port");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        for (int i = 0; i < 500 && !_server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    ~LoopbackHttpsServer() {
        ReleaseHeld();
        _server->stop();
        if (_thread.joinable()) _thread.join();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(_port) + path;
    }
    int port() const { return _port; }
    // The certificate, which is its own CA.
    std::string caPath() const { return (_dir / "cert.pem").string(); }
    std::string keyPath() const { return (_dir / "key.pem").string(); }

    // The next answers: status and body.
    void Answer(int status, std::string body = "ok") {
        std::lock_guard lock(_mutex);
        _status = status;
        _responseBody = std::move(body);
    }
    // Requests wait inside the handler until ReleaseHeld() (or the server's end).
    void HoldRequests() {
        std::lock_guard lock(_mutex);
        _hold = true;
    }
    void ReleaseHeld() {
        {
            std::lock_guard lock(_mutex);
            _hold = false;
        }
        _cv.notify_all();
    }

    std::vector<Received> received() const {
        std::lock_guard lock(_mutex);
        return _received;
    }
    size_t receivedCount() const {
        std::lock_guard lock(_mutex);
        return _received.size();
    }
    // Requests that have arrived, counting those still held.
    int arrivedCount() const { return _arrived.load(); }
    // The most requests that were inside the handler at one time.
    int maxConcurrent() const { return _maxConcurrent.load(); }

  private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        int now = ++_inside;
        int seen = _maxConcurrent.load();
        while (now > seen && !_maxConcurrent.compare_exchange_weak(seen, now)) {
        }
        ++_arrived;
        std::unique_lock lock(_mutex);
        _cv.wait(lock, [this] { return !_hold; });
        _received.push_back({req.path, req.body, req.get_header_value("Content-Type"), req.headers,
                             req.files, req.params});
        res.status = _status;
        res.set_content(_responseBody, "text/plain");
        --_inside;
    }

    std::filesystem::path _dir;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _cv;
    bool _hold = false;
    int _status = 200;
    std::string _responseBody = "ok";
    std::vector<Received> _received;
    std::atomic<int> _inside{0}, _maxConcurrent{0}, _arrived{0};
};

}  // namespace testsupport
