#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <stdexcept>
#include <utility>

#include "platform/net/server_address.h"

namespace platform {
namespace {

constexpr long kStatusOk = 200;

class CurlRequest final : public HttpRequest {
public:
    CurlRequest(const std::string& url, const HttpLimits& limits, const std::string& authorityFile)
        : maxBytes(limits.bytes) {
        if (!ServerAddress::OfHttpUrl(url)) {
            Finish("not an http or https address");
        } else if (!driver || !transfer) {
            Finish("out of memory");
        } else {
            Start(url, limits, authorityFile);
        }
    }

    ~CurlRequest() override { curl_multi_remove_handle(driver.get(), transfer.get()); }

    const HttpResponse* Poll() override {
        if (!finished) Work();
        return finished ? &response : nullptr;
    }

private:
    void Start(const std::string& url, const HttpLimits& limits, const std::string& authorityFile) {
        CURL* handle = transfer.get();
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        // The game's sockets go straight to the server, so its probe and pictures must too.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.time.count()));
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlRequest::Append);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        if (!authorityFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, authorityFile.c_str());
        curl_multi_add_handle(driver.get(), handle);
    }

    // Taking less than was offered ends the transfer with an error.
    static std::size_t Append(char* bytes, std::size_t size, std::size_t count, void* context) {
        auto& request = *static_cast<CurlRequest*>(context);
        const std::size_t length = size * count;
        if (request.response.body.size() + length > request.maxBytes) return 0;
        request.response.body.append(bytes, length);
        return length;
    }

    void Work() {
        int remaining = 0;
        const CURLMcode progress = curl_multi_perform(driver.get(), &remaining);
        if (progress != CURLM_OK) return Finish(curl_multi_strerror(progress));
        const CURLMsg* outcome = curl_multi_info_read(driver.get(), &remaining);
        if (outcome == nullptr) return;

        const CURLcode code = outcome->data.result;
        if (code == CURLE_WRITE_ERROR) return Finish("the answer is too long");
        if (code != CURLE_OK) return Finish(curl_easy_strerror(code));
        long status = 0;
        curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
        Finish(status == kStatusOk ? "" : "status " + std::to_string(status));
    }

    void Finish(std::string error) {
        finished = true;
        response.error = std::move(error);
        if (!response.Ok()) response.body.clear();
    }

    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> driver{curl_multi_init(), curl_multi_cleanup};
    std::unique_ptr<CURL, void (*)(CURL*)> transfer{curl_easy_init(), curl_easy_cleanup};
    std::size_t maxBytes;
    HttpResponse response;
    bool finished = false;
};

}  // namespace

CurlHttpClient::CurlHttpClient(std::string authorityFile)
    : authorityFile(std::move(authorityFile)) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        throw std::runtime_error("cannot set up the HTTP client");
    }
}

CurlHttpClient::~CurlHttpClient() {
    curl_global_cleanup();
}

std::unique_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const HttpLimits& limits) {
    return std::make_unique<CurlRequest>(url, limits, authorityFile);
}

}  // namespace platform
