#pragma once
// What the game may know of the machine: a stable anonymous id (a hash of
// the machine id, never the id itself), model, name, system text, the
// platform and whether any network is reachable.
#include <string>

namespace vl {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, IPhonePlayer, Android, WebGLPlayer };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class DeviceInfo {
public:
    // 40 lowercase hex digits: SHA-1 of the machine id and the game's name.
    static std::string deviceUniqueIdentifier();
    static std::string deviceModel();
    static std::string deviceName();
    // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0 x86_64)".
    static std::string operatingSystem();
    static RuntimePlatform platform();
    // The game's version ("0.1.0").
    static std::string appVersion();

    // From the interfaces that are up and have an address (no request is made).
    static NetworkReachability internetReachability();
    // Tests: a fixed answer (NotReachable, ...); Reset goes back to asking the system.
    static void SetReachabilityOverride(NetworkReachability r);
    static void ResetReachabilityOverride();
};

}  // namespace vl
