/*
 * Builds the server's addresses from one cached host; a mutex guards it, so first use and a test's
 * override may come from different threads.
 */
#include "server/ConstantRequest.h"

#include <mutex>

#include "services/AppSettings.h"

namespace {
std::mutex gMutex;
std::optional<std::string> gURL;
}  // namespace

std::string ConstantRequest::URL() {
    std::lock_guard lock(gMutex);
    if (!gURL) gURL = AppSettings::serverHost();
    return *gURL;
}

std::string ConstantRequest::URL_API() { return URL() + "/api"; }

void ConstantRequest::SetURLForTests(const std::optional<std::string>& url) {
    std::lock_guard lock(gMutex);
    gURL = url;
}
