/*
 * Answers questions about the machine from small system files, libc calls and one process-wide
 * reachability override. The text queries read afresh on each call and fall back to a fixed or
 * poorer answer when a source is missing, so callers get usable text rather than an error. The
 * identifier builds on the host name as its last resort.
 */
#include "platform/device/DeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "BuildConfig.h"
#include "platform/device/Digest.h"
#include "platform/device/Files.h"

namespace vl {
namespace {

// -1 means ask the system; any other value is the NetworkReachability to report. NotReachable is
// 0, which is why the test is >= 0.
std::atomic<int> gReachability{-1};

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

// A missing file and a blank first line both give "", so callers need one test to try the next
// source. Without a newline, find gives npos and substr keeps the whole text.
std::string FirstLine(const std::string& path) {
    std::string text;
    if (!Files::ReadText(path, text)) return "";
    return Trim(text.substr(0, text.find('\n')));
}

}  // namespace

std::string DeviceInfo::deviceUniqueIdentifier() {
    std::string id = FirstLine("/etc/machine-id");
    if (id.empty()) id = FirstLine("/var/lib/dbus/machine-id");
    // On this last fallback the id changes when the host is renamed.
    if (id.empty()) id = deviceName();
    // Salted with the game's name, so the id says nothing about the machine elsewhere.
    return Digest::Sha1Hex("velloram:" + id);
}

std::string DeviceInfo::deviceModel() {
    std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/class/dmi/id/product_name");
    // An empty vendor leaves " X1", and Trim removes the space the join put there.
    std::string model = Trim(vendor + " " + product);
    return model.empty() ? "PC" : model;
}

std::string DeviceInfo::deviceName() {
    // The zeroed last byte is never handed out, so a truncated name still ends in NUL.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) return "unknown";
    return host;
}

std::string DeviceInfo::operatingSystem() {
    std::string pretty;
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=". The loop runs on, so a later entry replaces an
            // earlier one.
            pretty = line.substr(12);
            if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"') pretty = pretty.substr(1, pretty.size() - 2);
        }
    struct utsname u {};
    std::string kernel = ::uname(&u) == 0 ? std::string(u.sysname) + " " + u.release + " " + u.machine : "Linux";
    return pretty.empty() ? kernel : pretty + " (" + kernel + ")";
}

RuntimePlatform DeviceInfo::platform() { return RuntimePlatform::LinuxPlayer; }

std::string DeviceInfo::appVersion() { return VELLORAM_VERSION; }

NetworkReachability DeviceInfo::internetReachability() {
    int forced = gReachability.load();
    if (forced >= 0) return static_cast<NetworkReachability>(forced);
    struct ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (auto* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may list an interface without an address, so the null test must come before
        // sa_family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING) || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        int family = a->ifa_addr->sa_family;
        // Link-layer entries are listed too; only an IPv4 or IPv6 address counts.
        up = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void DeviceInfo::SetReachabilityOverride(NetworkReachability r) { gReachability = static_cast<int>(r); }
void DeviceInfo::ResetReachabilityOverride() { gReachability = -1; }

}  // namespace vl
