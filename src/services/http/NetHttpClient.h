#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "services/http/HttpClient.h"

namespace services {

// The longest address a request or a setting takes.
inline constexpr std::size_t MaxUrlBytes = 2048;

// Why url is no address the client can fetch (empty, too long, not scheme://host..., not http or
// https), or empty when it is one.
std::string CheckHttpUrl(std::string_view url);

// The real client (HTTP and HTTPS with certificate checks). A request blocks while it runs, so it
// runs on the worker executor: the one given, else the current host's workers.
class NetHttpClient final : public HttpClient {
public:
    static constexpr std::size_t MaxBodyBytes = 16 * 1024 * 1024;

    explicit NetHttpClient(engine::Executor* workers = nullptr, std::chrono::milliseconds timeout = DefaultTimeout);

    engine::Task<HttpResponse> Get(const std::string& url) override;
    engine::Task<HttpResponse> PostMultipart(const std::string& url,
                                             const std::vector<MultipartField>& fields) override;
    void SetTimeout(std::chrono::milliseconds timeout) override;
    std::chrono::milliseconds Timeout() const override { return std::chrono::milliseconds(timeoutMs_.load()); }

private:
    template <class Send>
    engine::Task<HttpResponse> Start(const std::string& url, Send send);

    engine::Executor* workers_;
    std::atomic<long long> timeoutMs_;
};

} // namespace services
