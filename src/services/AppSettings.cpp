/*
 * Answers questions about the build from compile-time constants, build macros and fixed tables.
 * The maps and lists are function-local statics, built on the first call and handed out by const
 * reference, so callers may hold on to them. Only the season and probe settings can differ while
 * running, through test overrides that are checked ahead of the build's value. Language codes are
 * translated both ways through one table, with English as the fallback.
 */
#include "services/AppSettings.h"

#include <array>
#include <atomic>
#include <utility>

#include "BuildConfig.h"

using vl::SystemLanguage;

namespace {

// English has no entry, as both lookups fall back to it. The codes are not all the standard ones:
// "du" gives Dutch, while "nl" matches nothing and gives English.
constexpr std::array<std::pair<SystemLanguage, const char*>, 15> kCodes{{
    {SystemLanguage::Chinese, "zh"}, {SystemLanguage::Dutch, "du"}, {SystemLanguage::Finnish, "fi"},
    {SystemLanguage::French, "fr"}, {SystemLanguage::German, "de"}, {SystemLanguage::Italian, "it"},
    {SystemLanguage::Japanese, "ja"}, {SystemLanguage::Korean, "ko"}, {SystemLanguage::Norwegian, "no"},
    {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Russian, "ru"}, {SystemLanguage::Spanish, "es"},
    {SystemLanguage::Thai, "th"}, {SystemLanguage::Turkish, "tr"}, {SystemLanguage::Unknown, "hi"},
}};

// -1: the build's switch; 0 off; 1 on. Read from any thread.
std::atomic<int> christmasOverride{-1};
std::atomic<int> easterOverride{-1};
// An absent value maps to -1, false to 0 and true to 1, so a test can force a season off as well
// as on.
int OverrideValue(std::optional<bool> v) { return v ? (*v ? 1 : 0) : -1; }
}  // namespace

bool AppSettings::IsChristmas() {
    // Loaded once, so the comparison and the result use the same value even if another thread
    // changes the override in between.
    int v = christmasOverride.load();
    return v < 0 ? isChristmas : v == 1;
}

bool AppSettings::IsEaster() {
    int v = easterOverride.load();
    return v < 0 ? isEaster : v == 1;
}

void AppSettings::OverrideSeasonsForTests(std::optional<bool> christmas, std::optional<bool> easter) {
    christmasOverride = OverrideValue(christmas);
    easterOverride = OverrideValue(easter);
}

const std::string& AppSettings::APIKey() {
    static const std::string key = VELLORAM_API_KEY;
    return key;
}

// Narrower than the code table: Dutch, Finnish, Norwegian and Turkish have codes but are not
// offered here, so IsAvailable is false for them.
const std::vector<SystemLanguage>& AppSettings::availableLanguage() {
    static const std::vector<SystemLanguage> list{
        SystemLanguage::French,  SystemLanguage::English,  SystemLanguage::Spanish, SystemLanguage::Italian,
        SystemLanguage::Portuguese, SystemLanguage::German, SystemLanguage::Russian, SystemLanguage::Chinese,
        SystemLanguage::Korean,  SystemLanguage::Japanese, SystemLanguage::Thai,    SystemLanguage::Unknown};
    return list;
}

const std::map<std::string, bool>& AppSettings::parameters() {
    static const std::map<std::string, bool> table{{"sound", true}, {"langue", true}};
    return table;
}

const std::vector<std::string>& AppSettings::levelToIgnore() {
    static const std::vector<std::string> none;
    return none;
}

// Commas separate items and semicolons separate groups; in exercise5.syllabs a colon ends the head
// of each group. The sixteen entries of exercise4.soundsDisplay and exercise4.sound_examples line
// up by position, ette with sonnette and eau with tableau, so a change of order in one needs the
// same change in the other. exercise4.sounds holds the same sounds in a different order.
const std::map<std::string, std::string>& AppSettings::specificText() {
    static const std::map<std::string, std::string> table{
        {"daddy", "papa"},
        {"mommy", "maman"},
        {"store.start", "m"},
        {"store.start2", "f"},
        {"store.sound", "ette"},
        {"store.sound2", "on"},
        {"store.sounds", "ai"},
        {"store.sounds2", "ou"},
        {"store.sounds3", "oi"},
        {"exercise3level1.exampleword1", "papa"},
        {"exercise3level1.exampleword2", "image"},
        {"exercise3level1.exampleword3", "école"},
        {"exercise3level1.exampleword4", "moto"},
        {"exercise3level1.exampleword5", "usine"},
        {"exercise3level1.exampleword6", "renard"},
        {"exercise2.letters", "m,p,f,l,n,s,b,t,c,g,d,v,j,r,z"},
        {"exercise3.vowels", "a,i,é,o,u,e"},
        {"exercise4.sounds", "ette,on,eau,an,in,elle,ch,ou,ine,eur,ier,et,oi,age,ille,ai"},
        {"exercise4.soundsDisplay", "ette,eau,on,ch,age,ou,ine,eur,an,et,ier,ille,in,oi,elle,ai"},
        {"exercise4.sound_examples",
         "sonnette,tableau,citron,chanter,village,caillou,dessine,moteur,écran,bracelet,fermier,vanille,câlin,"
         "histoire,semelle,caisse"},
        {"exercise4.sound_exclusions", "ou,on;ai,et"},
        {"exercise5.syllabs",
         "p:pa,pi,po,pé;m:ma,mi,mo,mu;c:ca,co,cu;l:la,lé,lo,lu;n:na,ni,no,nu;r:ra,ri,ro,re;s:sa,si,so,su;"
         "g:ga,go,gu;f:fa,fo,fi,fu;b:ba,bé,bi,bo;v:vé,va,vi,vo;d:da,di,do,dé;z:zé,za,zo,zi;ch:che,cha,ché,chi;"
         "t:ta,té,ti,to"},
        {"exercise6.letters", "b,d,f,l,m,n,p,r,s,t,v"},
        {"exercise6.vowels", "a,é,i,o,u"},
        {"exercise6.sound_exclusions", "b,p;d,t;m,n"},
    };
    return table;
}

std::string AppSettings::SpecificText(const std::string& key) {
    const auto& table = specificText();
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

std::string AppSettings::EnvironmentName() {
    switch (Environment) {
        case Environments::STAGING: return "STAGING";
        case Environments::BETA: return "BETA";
        case Environments::PROD: return "PROD";
    }
    // Reached only by a value outside the three enumerators.
    return "PROD";
}

std::string AppSettings::serverHost() {
    // Environment is fixed at PROD, so this build answers with VELLORAM_SERVER_HOST.
    switch (Environment) {
        case Environments::STAGING: return "https://staging.api.velloram.example";
        case Environments::PROD: return VELLORAM_SERVER_HOST;
        default: return "Unknow environnement";
    }
}

namespace {
std::optional<std::string>& ProbeOverride() {
    static std::optional<std::string> url;
    return url;
}
}  // namespace

// An override holding an empty string still counts; only nullopt brings back the build's address.
std::string AppSettings::probeURL() { return ProbeOverride().value_or(VELLORAM_PROBE_URL); }

void AppSettings::OverrideProbeURLForTests(std::optional<std::string> url) { ProbeOverride() = std::move(url); }

const std::string& AppSettings::serverCAFile() {
    static const std::string path = VELLORAM_SERVER_CA_FILE;
    return path;
}

std::string AppSettings::contentHost() {
    std::string env = EnvironmentName();
    // ASCII capitals are lowered by arithmetic, whatever the locale: PROD becomes prod, and the
    // result ends in prod/velloram/manifest.xml.
    for (auto& c : env) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return "https://content.velloram.example/" + env + "/" + appName + "/manifest.xml";
}

std::string AppSettings::LanguageSystemToString(SystemLanguage lang) {
    for (const auto& [value, code] : kCodes)
        if (value == lang) return code;
    return "en";
}

SystemLanguage AppSettings::StringToSystemLanguage(const std::string& lang) {
    for (const auto& [value, code] : kCodes)
        if (lang == code) return value;
    return SystemLanguage::English;
}

bool AppSettings::IsAvailable(SystemLanguage lang) {
    for (auto l : availableLanguage())
        if (l == lang) return true;
    return false;
}

// The limit itself does not count: a height of 768 is not HD, 769 is.
bool AppSettings::IsHD(int screenHeight) { return screenHeight > 768; }
