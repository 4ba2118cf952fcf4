#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/Task.h"

namespace services {

// How a request ended. A reply with an error status is a protocol error, not a success.
enum class HttpResultKind {
    Success,         // a reply with a 2xx status
    ConnectionError, // no reply: no address, refused, unreachable, timed out, TLS failure
    ProtocolError,   // a reply with an error status (status holds it)
    DataError,       // a reply whose body could not be taken in (too large, undecodable)
};

struct HttpResponse {
    HttpResultKind kind = HttpResultKind::ConnectionError;
    int status = 0;
    std::string body;
    std::string error; // why it failed; empty on success
    bool Succeeded() const { return kind == HttpResultKind::Success; }
};

struct MultipartField {
    std::string name;
    std::string content;
    std::string fileName;    // empty: a plain form field
    std::string contentType; // empty: none sent
};

// HTTP for the reachability probe and the older web API. Every request is bounded in time: the
// tasks always complete (never fault), with the result kind telling what happened.
class HttpClient {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10'000};
    static constexpr std::chrono::milliseconds MaxTimeout{60'000};

    virtual ~HttpClient() = default;
    virtual engine::Task<HttpResponse> Get(const std::string& url) = 0;
    virtual engine::Task<HttpResponse> PostMultipart(const std::string& url,
                                                     const std::vector<MultipartField>& fields) = 0;
    // The limit of one request from start to end. Zero or less means the default; more than
    // MaxTimeout is cut to it, so no request can wait without end.
    virtual void SetTimeout(std::chrono::milliseconds timeout) = 0;
    virtual std::chrono::milliseconds Timeout() const = 0;
};

} // namespace services
