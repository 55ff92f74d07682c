#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <optional>
#include <utility>

#include "engine/runtime/loaded_library.h"
#include "platform/net/server_address.h"

namespace platform {
namespace {

constexpr long kStatusOk = 200;

// The library and the many that it links for protocols the game never speaks are loaded with the
// first request, so that a start does not wait for them.
constexpr const char* kCurlLibrary = "libcurl.so.4";

}  // namespace

// The functions of the library that the client calls.
struct CurlLibrary {
    // Null when the library is missing or cannot be set up.
    static std::unique_ptr<CurlLibrary> Load() {
        const std::optional<engine::LoadedLibrary> library =
            engine::LoadedLibrary::Open(kCurlLibrary);
        if (!library) return nullptr;
        auto curl = std::make_unique<CurlLibrary>();
        const bool complete = library->Find("curl_global_init", curl->globalInit) &&
                              library->Find("curl_global_cleanup", curl->globalCleanup) &&
                              library->Find("curl_easy_init", curl->easyInit) &&
                              library->Find("curl_easy_cleanup", curl->easyCleanup) &&
                              library->Find("curl_easy_setopt", curl->setOption) &&
                              library->Find("curl_easy_getinfo", curl->getInfo) &&
                              library->Find("curl_easy_strerror", curl->easyError) &&
                              library->Find("curl_multi_init", curl->multiInit) &&
                              library->Find("curl_multi_cleanup", curl->multiCleanup) &&
                              library->Find("curl_multi_add_handle", curl->add) &&
                              library->Find("curl_multi_remove_handle", curl->remove) &&
                              library->Find("curl_multi_perform", curl->perform) &&
                              library->Find("curl_multi_info_read", curl->readInfo) &&
                              library->Find("curl_multi_strerror", curl->multiError);
        if (!complete || curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return curl;
    }

    ~CurlLibrary() { globalCleanup(); }

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) setOption = nullptr;
    decltype(&curl_easy_getinfo) getInfo = nullptr;
    decltype(&curl_easy_strerror) easyError = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) add = nullptr;
    decltype(&curl_multi_remove_handle) remove = nullptr;
    decltype(&curl_multi_perform) perform = nullptr;
    decltype(&curl_multi_info_read) readInfo = nullptr;
    decltype(&curl_multi_strerror) multiError = nullptr;
};

namespace {

class CurlRequest final : public HttpRequest {
public:
    CurlRequest(const CurlLibrary* library, const std::string& url, const HttpLimits& limits,
                const std::string& authorityFile)
        : curl(library), maxBytes(limits.bytes) {
        if (!ServerAddress::OfHttpUrl(url)) {
            Finish("not an http or https address");
        } else if (curl == nullptr) {
            Finish("cannot set up the HTTP client");
        } else {
            driver = {curl->multiInit(), curl->multiCleanup};
            transfer = {curl->easyInit(), curl->easyCleanup};
            if (driver && transfer) {
                Start(url, limits, authorityFile);
            } else {
                Finish("out of memory");
            }
        }
    }

    ~CurlRequest() override {
        if (driver && transfer) curl->remove(driver.get(), transfer.get());
    }

    const HttpResponse* Poll() override {
        if (!finished) Work();
        return finished ? &response : nullptr;
    }

private:
    void Start(const std::string& url, const HttpLimits& limits, const std::string& authorityFile) {
        CURL* handle = transfer.get();
        curl->setOption(handle, CURLOPT_URL, url.c_str());
        // The game's sockets go straight to the server, so its probe and pictures must too.
        curl->setOption(handle, CURLOPT_PROXY, "");
        curl->setOption(handle, CURLOPT_NOSIGNAL, 1L);
        curl->setOption(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.time.count()));
        curl->setOption(handle, CURLOPT_WRITEFUNCTION, &CurlRequest::Append);
        curl->setOption(handle, CURLOPT_WRITEDATA, this);
        if (!authorityFile.empty()) curl->setOption(handle, CURLOPT_CAINFO, authorityFile.c_str());
        curl->add(driver.get(), handle);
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
        const CURLMcode progress = curl->perform(driver.get(), &remaining);
        if (progress != CURLM_OK) return Finish(curl->multiError(progress));
        const CURLMsg* outcome = curl->readInfo(driver.get(), &remaining);
        if (outcome == nullptr) return;

        const CURLcode code = outcome->data.result;
        if (code == CURLE_WRITE_ERROR) return Finish("the answer is too long");
        if (code != CURLE_OK) return Finish(curl->easyError(code));
        long status = 0;
        curl->getInfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
        Finish(status == kStatusOk ? "" : "status " + std::to_string(status));
    }

    void Finish(std::string error) {
        finished = true;
        response.error = std::move(error);
        if (!response.Ok()) response.body.clear();
    }

    const CurlLibrary* curl;
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> driver{nullptr, nullptr};
    std::unique_ptr<CURL, void (*)(CURL*)> transfer{nullptr, nullptr};
    std::size_t maxBytes;
    HttpResponse response;
    bool finished = false;
};

}  // namespace

CurlHttpClient::CurlHttpClient(std::string authorityFile)
    : authorityFile(std::move(authorityFile)) {}

CurlHttpClient::~CurlHttpClient() = default;

std::unique_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const HttpLimits& limits) {
    if (!tried) {
        tried = true;
        curl = CurlLibrary::Load();
    }
    return std::make_unique<CurlRequest>(curl.get(), url, limits, authorityFile);
}

}  // namespace platform
