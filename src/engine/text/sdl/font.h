#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>

namespace engine {

/// One TrueType face opened at one pixel size through SDL_ttf.
class Font {
public:
    /// Opens `path` at `pixelSize`; throws std::runtime_error naming the file when SDL_ttf
    /// cannot read it.
    Font(const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The SDL_ttf handle.
    TTF_Font* Handle() const { return font; }
    /// The em size in pixels it was opened at.
    int PixelSize() const { return pixelSize; }
    /// Pixels from one line to the next.
    int LineHeight() const;
    /// Pixels from the top of the tallest glyph to the bottom of the lowest.
    int Height() const;
    /// Width in pixels of a UTF-8 string on one line.
    int TextWidth(std::string_view utf8) const;

private:
    TTF_Font* font = nullptr;
    int pixelSize;
};

}  // namespace engine
