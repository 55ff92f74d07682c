#pragma once

#include <memory>
#include <string>

#include "platform/net/http_client.h"

namespace platform {

struct CurlLibrary;
struct CurlSessions;

// Real HTTP. Requests make progress while they are polled, on the caller's thread.
class CurlHttpClient final : public HttpClient {
public:
    // Certificates are verified as by WebSocketTransport.
    explicit CurlHttpClient(std::string authorityFile = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) override;

private:
    std::string authorityFile;
    // Loaded with the first request.
    std::unique_ptr<CurlLibrary> curl;
    // Each request resumes the TLS session of the last one to the same server.
    std::unique_ptr<CurlSessions> sessions;
    bool tried = false;
};

}  // namespace platform
