#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/font_locator.h"
#include "engine/text/lru_cache.h"
#include "engine/text/sdl/font.h"
#include "engine/text/text_rasterizer.h"

namespace engine {

/// Rasterises text with SDL_ttf and the DejaVu Sans faces, wrapping words itself so that
/// measuring and drawing always agree. Bitmaps and line layouts are cached by request.
class SdlTextRasterizer : public TextRasterizer {
public:
    /// Bytes of pixels the bitmap cache keeps before forgetting the oldest.
    static constexpr size_t BITMAP_CACHE_BYTES = 48u * 1024u * 1024u;
    /// Smallest pixel size served; smaller requests are clamped to it.
    static constexpr int MIN_PIXEL_SIZE = 4;
    /// Largest pixel size served; larger requests are clamped to it.
    static constexpr int MAX_PIXEL_SIZE = 512;

    /// Finds both faces through `locator`; throws FontNotFoundError when one is missing.
    explicit SdlTextRasterizer(const FontLocator& locator = FontLocator());
    ~SdlTextRasterizer() override;

    std::shared_ptr<const TextBitmap> Rasterize(const TextRequest& request) override;
    Vec2 Measure(const TextRequest& request) override;
    int LineHeight(int pixelSize, bool bold) override;
    std::vector<int> LineWidths(const TextRequest& request) override;

    /// Number of rasterisations done so far (cache misses), for tests and benchmarks.
    int RasterizeCount() const { return rasterizeCount; }

private:
    struct Layout {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int width = 0;
        int height = 0;
        int lineHeight = 0;
    };
    Font& GetFont(int pixelSize, bool bold);
    const Layout& GetLayout(const TextRequest& request);
    Layout MakeLayout(Font& font, const TextRequest& request) const;
    void BreakParagraph(Font& font, const std::string& paragraph, int wrapWidth,
                        std::vector<std::string>& out) const;
    static int ClampSize(int pixelSize);

    std::string regularPath;
    std::string boldPath;
    std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts;
    LruCache<std::shared_ptr<const TextBitmap>> bitmaps{BITMAP_CACHE_BYTES};
    LruCache<Layout> layouts{4096};
    int rasterizeCount = 0;
};

}  // namespace engine
