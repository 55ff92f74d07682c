#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

struct HttpLimits {
    std::chrono::milliseconds time = std::chrono::seconds(10);
    std::size_t bytes = std::size_t{1024} * 1024;
};

struct HttpResponse {
    std::string error;  // Empty when the server answered 200 within the limits.
    std::string body;

    bool Ok() const { return error.empty(); }
};

// A request under way. Destroying it abandons the request.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;

    // Call once a frame. Null until the request has ended, which it does within its time limit;
    // from then on the response, which lives as long as this object.
    virtual const HttpResponse* Poll() = 0;
};

// Must outlive its requests.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Fetches an absolute http or https address; any other fails. Redirects are not followed.
    virtual std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits) = 0;
};

}  // namespace platform
