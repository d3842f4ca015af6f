/*
 * Sends blocking HTTP requests through one libcurl handle and collects each answer into an
 * HttpAnswer. Send sets the handle up anew for each request, two callbacks gather body and headers
 * while the transfer runs, and the body is then parsed as JSON if it can be. Json only serializes
 * its argument and goes through Send. A client serves one request at a time, since its requests
 * share the handle.
 */
#include "server/support/http_test_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace server_testing {

namespace {

// libcurl may deliver a body in several pieces, so each is appended. Returning any count other
// than the bytes given would abort the transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Called once per header line. The status line and the closing blank line have no colon and are
// passed over. "Content-Type: text/html\r\n" is stored as "content-type" with "text/html", and a
// repeated name keeps its last value.
size_t CollectHeader(char* data, size_t size, size_t count, void* target) {
    const std::string line(data, size * count);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // For an empty value only "\r\n" is left here. The search then gives npos, and npos + 1
        // wraps to 0, so everything is erased.
        value.erase(value.find_last_not_of("\r\n") + 1);
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

}  // namespace

std::string HttpAnswer::ErrorDomain() const {
    return body.is_object() && body.contains("error") ? body["error"].value("domain", "") : "";
}

int HttpAnswer::ErrorCode() const {
    return body.is_object() && body.contains("error") ? body["error"].value("code", 0) : 0;
}

HttpTestClient::HttpTestClient(std::string baseUrl)
    : baseUrl(std::move(baseUrl)), curl(curl_easy_init()) {}

HttpTestClient::~HttpTestClient() {
    curl_easy_cleanup(static_cast<CURL*>(curl));
}

HttpAnswer HttpTestClient::Send(const std::string& method, const std::string& path,
                                const std::string& body, const std::string& token) {
    CURL* handle = static_cast<CURL*>(curl);
    // Clears the previous request's options, such as its body, but keeps open connections for
    // reuse.
    curl_easy_reset(handle);
    HttpAnswer answer;
    const std::string url = baseUrl + path;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    const std::string authorization = "Authorization: Bearer " + token;
    if (!token.empty()) {
        headers = curl_slist_append(headers, authorization.c_str());
    }
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    if (method != "GET") {
        // libcurl does not copy this body, so it has to live until the transfer ends. The explicit
        // size lets it contain zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer.text);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &answer.headers);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // On a failed transfer the status stays 0, which callers read as no answer.
    if (curl_easy_perform(handle) == CURLE_OK) {
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    }
    // The transfer uses the header list, so it can be freed only now.
    curl_slist_free_all(headers);
    answer.body = nlohmann::json::parse(answer.text, nullptr, false);
    // With exceptions off, a failed parse gives a discarded value. Null takes its place so that
    // callers have one case for a body that is not JSON.
    if (answer.body.is_discarded()) {
        answer.body = nullptr;
    }
    return answer;
}

HttpAnswer HttpTestClient::Json(const std::string& method, const std::string& path,
                                const nlohmann::json& json, const std::string& token) {
    return Send(method, path, json.dump(), token);
}

}  // namespace server_testing
