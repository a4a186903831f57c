#pragma once
// The server's addresses, the verbs and the task states. The host is read
// once, at first use, from the build's settings.
#include <optional>
#include <string>

class ConstantRequest {
public:
    static constexpr const char* POST_REQUEST = "POST";
    static constexpr const char* GET_REQUEST = "GET";
    // Only the text of kid-update entries inside the batch request.
    static constexpr const char* PUT_REQUEST = "PUT";

    // AppSettings::serverHost(), read once.
    static std::string URL();
    // URL() + "/api".
    static std::string URL_API();

    static constexpr const char* URL_API_SUFFIX_ENTER = "/enter";
    static constexpr const char* URL_API_SUFFIX_FETCH = "/fetch";
    static constexpr const char* URL_API_SUFFIX_FACEBOOK = "/facebook_login";
    static constexpr const char* URL_API_SUFFIX_FORGOT_PASSWORD = "/forgot_password";
    static constexpr const char* URL_API_SUFFIX_LOGOUT = "/logout";
    static constexpr const char* URL_API_SUFFIX_KIDS = "/kids";
    static constexpr const char* URL_API_SUFFIX_EVENT = "/events";
    static constexpr const char* URL_API_SUFFIX_CHAIN = "/chain";
    static constexpr const char* URL_API_SUFFIX_SUPPORT = "/support";
    static constexpr const char* URL_API_SUFFIX_VELLORAM_ARPDFSEND = "/velloram/arpdfsend";
    static constexpr const char* URL_API_SUFFIX_RECORDED_SOUND = "/recordedSound";
    static constexpr const char* URL_API_PING = "/ping";
    static constexpr const char* URL_API_SET_APPLEUSERID = "/orvanta-preschool/setAppleUserId";
    static constexpr const char* URL_API_GET_APPLEUSERID = "/orvanta-preschool/getAppleUserId";
    // Appended to URL(), not to URL_API().
    static constexpr const char* URL_SUFFIX_SPOT = "/embed/spot/";

    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_ADD_IN_LIST = 1;
    static constexpr int STATE_SEND = 2;
    static constexpr int STATE_RECEIVE = 3;

    // Tests: the host to use instead of the build's (a loopback server); null
    // forgets it, and the next URL() reads the build's host again.
    static void SetURLForTests(const std::optional<std::string>& url);
};
