/*
 * Throws only when the error text matches exactly, and counts every network state except
 * NotReachable as a connection.
 */
#include "server/CheckErrorResponse.h"

#include "platform/device/DeviceInfo.h"

void CheckErrorResponse::CheckUnauthorizedException(const std::string& error) {
    if (error == UNAUTHORIZED) throw UnauthorizedAccessException("401 Unauthorized");
}

bool InternetConnectionChecker::CanReachInternet() {
    return vl::DeviceInfo::internetReachability() != vl::NetworkReachability::NotReachable;
}
