/*
 * Fetches http and https addresses through libcurl, whose functions are looked up at run time. The
 * first Get loads the function table and the shared TLS session store, and later ones reuse both.
 * A request drives a multi handle of its own with a single easy handle, and moves forward only
 * inside Poll, on the calling thread. Failures, even those found in the constructor, come back
 * through Poll as a response with an error. Requests borrow the table and the store, so both must
 * outlive them.
 */
#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <array>
#include <mutex>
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
        // The chain stops at the first function that is missing, and setup runs only on a full
        // table, as the client calls through these pointers without checking them.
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
                              library->Find("curl_multi_strerror", curl->multiError) &&
                              library->Find("curl_share_init", curl->shareInit) &&
                              library->Find("curl_share_cleanup", curl->shareCleanup) &&
                              library->Find("curl_share_setopt", curl->shareOption);
        if (!complete || curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return curl;
    }

    // Undoes the globalInit of Load. libcurl must no longer be in use, so the share goes first:
    // the client declares `sessions` after `curl`, and members are destroyed in reverse order.
    ~CurlLibrary() { globalCleanup(); }

    // decltype takes the signatures from curl.h, so calls through the pointers are checked against
    // the header. It evaluates nothing, so it does not make the program need the library at link
    // time.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    // Variadic, so the compiler does not convert the value: number options need a real long, hence
    // 1L and the cast in Start.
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
    decltype(&curl_share_init) shareInit = nullptr;
    decltype(&curl_share_cleanup) shareCleanup = nullptr;
    decltype(&curl_share_setopt) shareOption = nullptr;
};

// The TLS sessions of the client's requests, kept in memory by the library, so that a request to a
// server that an earlier one reached resumes its session instead of a full handshake. The library
// offers a session only to the host, port and certificate checks that it was made with.
struct CurlSessions {
    // Null when the library cannot share them; its requests then shake hands in full.
    static std::unique_ptr<CurlSessions> Make(const CurlLibrary& curl) {
        // Allocated before the options are set, because libcurl keeps this address as the context
        // of Lock and Unlock. Returning the unique_ptr leaves the object where it is.
        auto sessions = std::make_unique<CurlSessions>(curl);
        CURLSH* share = sessions->share;
        // Only TLS sessions are shared; cookies, DNS results and connections are not. A refused
        // option ends the chain, and returning null then destroys `sessions`, which frees the
        // share.
        const bool made =
            share != nullptr &&
            curl.shareOption(share, CURLSHOPT_LOCKFUNC, &CurlSessions::Lock) == CURLSHE_OK &&
            curl.shareOption(share, CURLSHOPT_UNLOCKFUNC, &CurlSessions::Unlock) == CURLSHE_OK &&
            curl.shareOption(share, CURLSHOPT_USERDATA, sessions.get()) == CURLSHE_OK &&
            curl.shareOption(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) == CURLSHE_OK;
        if (!made) return nullptr;
        return sessions;
    }

    explicit CurlSessions(const CurlLibrary& curl) : curl(curl), share(curl.shareInit()) {}
    // After every request that used them.
    ~CurlSessions() {
        if (share != nullptr) curl.shareCleanup(share);
    }
    CurlSessions(const CurlSessions&) = delete;
    CurlSessions& operator=(const CurlSessions&) = delete;

    // Requests may be polled on several threads.
    static void Lock(CURL* /*transfer*/, curl_lock_data data, curl_lock_access /*access*/,
                     void* context) {
        static_cast<CurlSessions*>(context)->guards.at(data).lock();
    }
    static void Unlock(CURL* /*transfer*/, curl_lock_data data, void* context) {
        static_cast<CurlSessions*>(context)->guards.at(data).unlock();
    }

    const CurlLibrary& curl;
    CURLSH* share;
    // One mutex for each kind of data that libcurl names, indexed by curl_lock_data, so holding
    // one kind does not block another.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> guards;
};

namespace {

class CurlRequest final : public HttpRequest {
public:
    CurlRequest(const CurlLibrary* library, CurlSessions* sessions, const std::string& url,
                const HttpLimits& limits, const std::string& authorityFile)
        : curl(library), sessions(sessions), maxBytes(limits.bytes) {
        if (!ServerAddress::OfHttpUrl(url)) {
            Finish("not an http or https address");
        } else if (curl == nullptr) {
            Finish("cannot set up the HTTP client");
        } else {
            // Each handle is paired with its cleanup function from the loaded table. Either may
            // come back null, and a null unique_ptr does not call its deleter.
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
        // libcurl wants the easy handle out of the multi handle before either is freed. The
        // members then go in reverse order, `transfer` before `driver`. When the constructor
        // stopped before creating them, `curl` may be null and is not touched.
        if (driver && transfer) curl->remove(driver.get(), transfer.get());
    }

    const HttpResponse* Poll() override {
        // Once finished, the transfer is not driven again, so later calls return the same,
        // unchanged response.
        if (!finished) Work();
        return finished ? &response : nullptr;
    }

private:
    void Start(const std::string& url, const HttpLimits& limits, const std::string& authorityFile) {
        CURL* handle = transfer.get();
        // libcurl copies string options, so `url` and `authorityFile` need not outlive this call.
        curl->setOption(handle, CURLOPT_URL, url.c_str());
        // The game's sockets go straight to the server, so its probe and pictures must too.
        curl->setOption(handle, CURLOPT_PROXY, "");
        // Without this, libcurl may use signals to time out name lookups, which does not suit a
        // process with several threads.
        curl->setOption(handle, CURLOPT_NOSIGNAL, 1L);
        // Covers the whole request, from the name lookup to the last byte: the default of 10
        // seconds becomes 10000. libcurl reads 0 as no limit, so a zero time would not end the
        // request.
        curl->setOption(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.time.count()));
        curl->setOption(handle, CURLOPT_WRITEFUNCTION, &CurlRequest::Append);
        curl->setOption(handle, CURLOPT_WRITEDATA, this);
        if (!authorityFile.empty()) curl->setOption(handle, CURLOPT_CAINFO, authorityFile.c_str());
        if (sessions != nullptr) curl->setOption(handle, CURLOPT_SHARE, sessions->share);
        curl->add(driver.get(), handle);
    }

    // Taking less than was offered ends the transfer with an error.
    static std::size_t Append(char* bytes, std::size_t size, std::size_t count, void* context) {
        auto& request = *static_cast<CurlRequest*>(context);
        const std::size_t length = size * count;
        // An answer of exactly maxBytes fits. With a limit of 1000 and 900 bytes held, a chunk of
        // 100 is taken, while 101 would make 1001 and is refused whole. libcurl reports that as
        // CURLE_WRITE_ERROR, which Work turns into its own message.
        if (request.response.body.size() + length > request.maxBytes) return 0;
        request.response.body.append(bytes, length);
        return length;
    }

    void Work() {
        int remaining = 0;
        const CURLMcode progress = curl->perform(driver.get(), &remaining);
        if (progress != CURLM_OK) return Finish(curl->multiError(progress));
        // The multi handle holds a single transfer, so a message can only be about that one, and
        // none means that it is still under way. `remaining` is reused here and its value ignored.
        const CURLMsg* outcome = curl->readInfo(driver.get(), &remaining);
        if (outcome == nullptr) return;

        const CURLcode code = outcome->data.result;
        if (code == CURLE_WRITE_ERROR) return Finish("the answer is too long");
        if (code != CURLE_OK) return Finish(curl->easyError(code));
        long status = 0;
        curl->getInfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
        Finish(status == kStatusOk ? "" : "status " + std::to_string(status));
    }

    // Ends the request for good; an empty error means success. On failure the body is dropped, so
    // neither a partial answer nor the page sent with a 404 reaches the caller.
    void Finish(std::string error) {
        finished = true;
        response.error = std::move(error);
        if (!response.Ok()) response.body.clear();
    }

    const CurlLibrary* curl;
    CurlSessions* sessions;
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
    // Set before loading, so a failed load is not tried again: later requests get a null library
    // and end with an error. When only the session store fails, requests still run.
    if (!tried) {
        tried = true;
        curl = CurlLibrary::Load();
        if (curl) sessions = CurlSessions::Make(*curl);
    }
    return std::make_unique<CurlRequest>(curl.get(), sessions.get(), url, limits, authorityFile);
}

}  // namespace platform
