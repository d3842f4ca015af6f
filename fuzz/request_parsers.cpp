// The server's readers of request bodies and paths, and of the queries in them: anything
// refused is refused with the server's own error, never with the JSON library's. The input is
//   PATH \n BODY
#include <stdexcept>

#include "fuzz_support.h"
#include "server/api_error.h"
#include "server/request_body.h"
#include "services/remote/wire_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzSupport::Text(data, size);
    // The first line break splits the input, so "/a\n{}" gives the path "/a" and the body "{}".
    // Without one, the whole input is the path and the body is empty.
    const size_t end = text.find('\n');
    const std::string path(text.substr(0, end));
    const std::string body(end == std::string_view::npos ? std::string_view()
                                                         : text.substr(end + 1));
    // Only the server's error is caught; any other exception leaves this function and ends the
    // run. A refused path does not stop the body from being read.
    try {
        server::RequestBody::PathSegments(path);
    } catch (const server::ApiError&) {
    }
    nlohmann::json object;
    try {
        object = server::RequestBody::Object(body);
    } catch (const server::ApiError&) {
        return 0;
    }
    // Each key goes through all three readers whatever type its value has, so a number also meets
    // the text reader and a string the integer one. Separate try blocks keep one refusal from
    // skipping the readers after it.
    for (const char* key : {"email", "password", "name", "value", "by", "field", "limit"}) {
        try {
            server::RequestBody::Text(object, key);
        } catch (const server::ApiError&) {
        }
        try {
            server::RequestBody::OptionalText(object, key);
        } catch (const server::ApiError&) {
        }
        try {
            server::RequestBody::Integer(object, key);
        } catch (const server::ApiError&) {
        }
    }
    try {
        const services::QueryRequest query = services::WireFormat::ToQuery(object);
        const services::QueryRequest again =
            services::WireFormat::ToQuery(services::WireFormat::FromQuery(query));
        // The comparison is between the written forms, so the two query objects need no equality
        // of their own. A query that ToQuery refuses with invalid_argument ends the check quietly.
        if (services::WireFormat::FromQuery(again) != services::WireFormat::FromQuery(query)) {
            FuzzSupport::Broken("a query written and read back changed: " + object.dump());
        }
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
