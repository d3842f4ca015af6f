/*
 * Wraps one SDL_ttf font handle for its whole life. Each object pairs one TTF_Init with one
 * TTF_Quit; SDL_ttf counts these calls, so several fonts can coexist.
 */
#include "engine/text/sdl/font.h"

#include <stdexcept>

namespace engine {

Font::Font(const std::string& path, int size) : pixelSize(size) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        // The destructor does not run when a constructor throws, so TTF_Quit is called here, after
        // the error text has been copied.
        std::string reason = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error("the font file " + path + " could not be opened (" + reason +
                                 "); check that it is a readable TrueType file");
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
}

Font::~Font() {
    // The font must be closed while SDL_ttf is still running.
    TTF_CloseFont(font);
    TTF_Quit();
}

int Font::LineHeight() const {
    return TTF_FontLineSkip(font);
}

int Font::Height() const {
    return TTF_FontHeight(font);
}

int Font::TextWidth(std::string_view utf8) const {
    if (utf8.empty()) {
        return 0;
    }
    // A string_view need not end in a null byte, which the C call requires.
    std::string text(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

}  // namespace engine
