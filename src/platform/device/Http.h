#pragma once
// The HTTP client: libcurl on one network worker, completions delivered on
// the main thread at the start of each frame. Server certificates and host
// names are always verified; a test may name its own certificate authority
// file, nothing can switch checking off. Only http and https are spoken,
// and redirects are followed to https only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/HttpTransfer.h"

namespace vl {

class Http {
public:
    static std::shared_ptr<HttpTransfer> Send(HttpRequest request, HttpTransfer::Completion done = {});
    static std::shared_ptr<HttpTransfer> Get(const std::string& url, HttpTransfer::Completion done = {});
    static std::shared_ptr<HttpTransfer> Post(const std::string& url, const std::string& body, const std::string& contentType,
                                              HttpTransfer::Completion done = {});
    // Fields sent URL-encoded ("application/x-www-form-urlencoded").
    static std::shared_ptr<HttpTransfer> PostForm(const std::string& url,
                                                  const std::vector<std::pair<std::string, std::string>>& fields,
                                                  HttpTransfer::Completion done = {});
    // Downloads to a file (written atomically) when the reply is a success.
    static std::shared_ptr<HttpTransfer> DownloadToFile(const std::string& url, const std::string& path,
                                                        HttpTransfer::Completion done = {});

    // Percent-encoding of everything but letters, digits and "-._~" ("/" too).
    static std::string EscapeURL(const std::string& text);
    static std::string UnescapeURL(const std::string& text);

    // The certificate authorities to trust: a PEM file, or "" for the system's.
    static void SetCAFile(const std::string& path);

    // Runs the completions of finished transfers (the engine calls it every frame).
    static void PumpCompletions();
    // Forgets queued completions and aborts running transfers (an engine going away).
    static void AbortAll();
    static size_t activeCount();
};

}  // namespace vl
