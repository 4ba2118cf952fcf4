#include "services/http/NetHttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "engine/Host.h"

namespace services {

namespace {

struct Target {
    std::string origin; // scheme://host[:port]
    std::string path;   // with the query; "/" at least
};

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

bool IsScheme(std::string_view text) {
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '.' || c == '-'; });
}

// Valid by CheckHttpUrl: scheme://authority[path][?query][#fragment].
Target ParseUrl(std::string_view url) {
    const auto schemeEnd = url.find("://");
    const auto rest = url.substr(schemeEnd + 3);
    const auto authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string path(rest.substr(authorityEnd, std::min(rest.find('#'), rest.size()) - authorityEnd));
    if (path.empty() || path[0] != '/') path = "/" + path;
    return Target{Lowered(url.substr(0, schemeEnd)) + "://" + std::string(rest.substr(0, authorityEnd)), path};
}

// The order of the checks matters. Stopping a transfer from the progress callback also makes
// httplib report an error, so the two flags are looked at first; otherwise an oversized or late
// reply would pass for a plain connection error. In those cases status and body keep their
// defaults.
HttpResponse FromResult(const httplib::Result& result, bool timedOut, bool tooLarge) {
    HttpResponse r;
    if (tooLarge) {
        r.kind = HttpResultKind::DataError;
        r.error = "The reply is larger than the client takes";
        return r;
    }
    if (timedOut) {
        r.error = "The request timed out";
        return r;
    }
    if (!result) {
        const auto error = result.error();
        // A body that cannot be decompressed means a server did reply, so it counts as a data
        // error.
        r.kind = error == httplib::Error::Compression ? HttpResultKind::DataError : HttpResultKind::ConnectionError;
        r.error =
            error == httplib::Error::Read ? "No reply in time, or the connection broke" : httplib::to_string(error);
        return r;
    }
    r.status = result->status;
    r.body = result->body;
    if (result->status >= 200 && result->status < 300) {
        r.kind = HttpResultKind::Success;
    } else {
        r.kind = HttpResultKind::ProtocolError;
        r.error = "HTTP error status " + std::to_string(result->status);
    }
    return r;
}

} // namespace

// Read in one pass: a pattern matcher's recursion grows with the address, and an address can come
// from a file the player edits.
std::string CheckHttpUrl(std::string_view url) {
    if (url.empty()) return "No address was given";
    if (url.size() > MaxUrlBytes) return "The address is longer than " + std::to_string(MaxUrlBytes) + " bytes";
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || !IsScheme(url.substr(0, schemeEnd)))
        return "The address is not a valid URL";
    const std::string scheme = Lowered(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return "Only http and https addresses can be fetched";
    const auto rest = url.substr(schemeEnd + 3);
    const auto fragment = std::min(rest.find('#'), rest.size());
    const bool spaced = std::any_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(fragment),
                                    [](unsigned char c) { return std::isspace(c); }) ||
                        rest.find_first_of("\r\n", fragment) != std::string_view::npos;
    if (rest.empty() || rest.find_first_of("/?#") == 0 || spaced) return "The address is not a valid URL";
    return {};
}

NetHttpClient::NetHttpClient(engine::Executor* workers, std::chrono::milliseconds timeout)
    : workers_(workers), timeoutMs_(DefaultTimeout.count()) {
    SetTimeout(timeout);
}

// Stores a value from 1 ms to MaxTimeout: 0 becomes 10,000 ms and 90,000 ms becomes 60,000 ms. The
// constructor goes through here too, so its argument obeys the same limits.
void NetHttpClient::SetTimeout(std::chrono::milliseconds timeout) {
    if (timeout <= std::chrono::milliseconds::zero()) timeout = DefaultTimeout;
    timeoutMs_ = std::min(timeout, MaxTimeout).count();
}

template <class Send>
engine::Task<HttpResponse> NetHttpClient::Start(const std::string& url, Send send) {
    if (auto error = CheckHttpUrl(url); !error.empty())
        return engine::Task<HttpResponse>::FromResult(
            HttpResponse{HttpResultKind::ConnectionError, 0, {}, std::move(error)});
    const Target target = ParseUrl(url);
    engine::Executor* workers = workers_;
    if (!workers) {
        auto* host = engine::Host::TryCurrent();
        if (!host)
            return engine::Task<HttpResponse>::FromResult(
                HttpResponse{HttpResultKind::ConnectionError, 0, {}, "No worker to run the request"});
        workers = &host->Workers();
    }
    auto source = std::make_shared<engine::TaskSource<HttpResponse>>();
    const auto timeout = std::chrono::milliseconds(timeoutMs_.load());
    workers->Post([source, target, timeout, send = std::move(send)]() mutable {
        try {
            httplib::Client client(target.origin);
            // Each phase is bounded, and the deadline below bounds the whole transfer, so a server
            // that trickles bytes cannot hold the request open either.
            client.set_connection_timeout(timeout);
            client.set_read_timeout(timeout);
            client.set_write_timeout(timeout);
            client.set_follow_location(true);
            client.enable_server_certificate_verification(true);
            client.set_keep_alive(false);
            const auto deadline = std::chrono::steady_clock::now() + timeout;
            bool timedOut = false, tooLarge = false;
            httplib::Progress progress = [&](std::uint64_t current, std::uint64_t total) {
                if (current > MaxBodyBytes || total > MaxBodyBytes) tooLarge = true;
                if (std::chrono::steady_clock::now() > deadline) timedOut = true;
                return !tooLarge && !timedOut;
            };
            auto result = send(client, target.path, progress);
            source->SetResult(FromResult(result, timedOut, tooLarge));
        } catch (const std::exception& e) {
            source->SetResult(HttpResponse{HttpResultKind::ConnectionError, 0, {}, e.what()});
        }
    });
    return source->GetTask();
}

engine::Task<HttpResponse> NetHttpClient::Get(const std::string& url) {
    return Start(url, [](httplib::Client& client, const std::string& path, httplib::Progress& progress) {
        return client.Get(path, progress);
    });
}

engine::Task<HttpResponse> NetHttpClient::PostMultipart(const std::string& url,
                                                        const std::vector<MultipartField>& fields) {
    // Copied into httplib's form and captured by value, because the caller's fields may be gone
    // when the worker sends them.
    httplib::MultipartFormDataItems items;
    for (const auto& f : fields) items.push_back({f.name, f.content, f.fileName, f.contentType});
    return Start(url, [items](httplib::Client& client, const std::string& path, httplib::Progress&) {
        return client.Post(path, items);
    });
}

} // namespace services
