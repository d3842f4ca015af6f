/*
 * Joins the request's fields into one cache key, with markers between neighbouring numbers so that
 * they cannot run together.
 */
#include "engine/text/text_request.h"

namespace engine {

std::string TextRequest::Key() const {
    std::string key;
    key.reserve(text.size() + 48);
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += std::to_string(wrapWidth);
    key += '/';
    key += std::to_string(static_cast<int>(alignment));
    key += '/';
    key += color.ToHtml();
    key += '|';
    // The text goes last because it may itself contain the separators.
    key += text;
    return key;
}

}  // namespace engine
