#pragma once
// The build's settings: fixed when the game is built, read by every part of
// it, from any thread. Nothing here is read from a file or changes at run time.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DeviceLanguage.h"

enum class Environments { STAGING = 0, BETA = 1, PROD = 2 };

class AppSettings {
public:
    static constexpr Environments Environment = Environments::PROD;
    static constexpr const char* version = "1.3.4";
    static constexpr int build = 90;
    static constexpr const char* appName = "velloram";
    static constexpr const char* gameLocalizedTextPath = "Texts/GameLocalizedText/";
    static constexpr bool isChristmas = false;
    static constexpr bool isEaster = false;
    // The seasons as the game reads them: the build's switch, unless a test turned the season on.
    static bool IsChristmas();
    static bool IsEaster();
    // Tests only: a season for the running process; nullopt gives the build's switch back.
    static void OverrideSeasonsForTests(std::optional<bool> christmas, std::optional<bool> easter);
    static constexpr vl::SystemLanguage defaultLanguage = vl::SystemLanguage::French;
    static constexpr bool hasAssetBundleDownload = false;
    static constexpr bool attachNonLoggedInKid = true;
    static constexpr const char* storeURL = "https://play.google.com/store/apps/details?id=app.velloram";
    // Where the promotion image leads: the maker's page of the store, which lists whichever app is promoted.
    static constexpr const char* promotionStoreURL = "https://play.google.com/store/apps/developer?id=Velloram";
    static constexpr const char* uservoiceURL = "https://support.velloram.example";
    static constexpr const char* facebookURL = "https://www.facebook.com/velloram";
    static constexpr const char* twitterURL = "https://twitter.com/velloram";

    // The server's key for this app, from the build configuration (VELLORAM_API_KEY).
    // It goes into the sign-in request only: never log or show it.
    static const std::string& APIKey();

    static const std::vector<vl::SystemLanguage>& availableLanguage();
    static const std::map<std::string, bool>& parameters();
    // Levels removed from their exercise, as "<exercise id>-<level from 1>".
    static const std::vector<std::string>& levelToIgnore();
    // Language data of the word and exercise rules; a missing key reads "".
    static const std::map<std::string, std::string>& specificText();
    static std::string SpecificText(const std::string& key);

    static std::string EnvironmentName();  // "STAGING", "BETA", "PROD"
    static std::string serverHost();
    // The authorities to trust for the game server (VELLORAM_SERVER_CA_FILE); "" for the system's.
    static const std::string& serverCAFile();
    static std::string contentHost();
    // The page probed before the first upload of the parents' recordings (a build setting).
    static std::string probeURL();
    static void OverrideProbeURLForTests(std::optional<std::string> url);

    // Two-letter code of a language; Dutch is "du", Unknown (the Hindi slot) is "hi",
    // every language without a code of its own is "en".
    static std::string LanguageSystemToString(vl::SystemLanguage lang);
    // The reverse, exact and case-sensitive; any other text is English.
    static vl::SystemLanguage StringToSystemLanguage(const std::string& lang);
    static bool IsAvailable(vl::SystemLanguage lang);

    static bool IsHD(int screenHeight);
    static bool HasSafeZones() { return false; }
    static std::string CurrentDevice() { return "android"; }
    static std::string Generation() { return "android-hd"; }
};

class Q7TBuildConstant {
public:
    static constexpr const char* version_number = "41";
};
