/*
 * Turns text requests into bitmaps in two cached stages. A request is first broken into measured
 * lines, and this layout alone answers the measuring calls; rasterising takes the same layout,
 * renders its lines through SDL_ttf and blends them into one pixel block. Fonts are opened on
 * first use for each clamped size and weight, and stay open as long as the rasterizer.
 */
#include "engine/text/sdl/sdl_text_rasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

#include "engine/text/utf8.h"

namespace engine {

namespace {

// Copies one rendered line into the block, colouring it; overlapping pixels keep the
// stronger coverage.
void BlitLine(SDL_Surface* line, int left, int top, const Color& color, TextBitmap& out) {
    // A surface converted here belongs to this function and is freed at the end; the original
    // stays with the caller.
    SDL_Surface* argb = line;
    if (line->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) {
            return;
        }
    }
    SDL_LockSurface(argb);
    uint8_t r = Color::ToByte(color.r);
    uint8_t g = Color::ToByte(color.g);
    uint8_t b = Color::ToByte(color.b);
    for (int y = 0; y < argb->h; ++y) {
        int outY = top + y;
        if (outY < 0 || outY >= out.height) {
            continue;
        }
        // Pitch is the row length in bytes and may include padding, so rows are stepped in bytes
        // before the cast to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            int outX = left + x;
            if (outX < 0 || outX >= out.width) {
                continue;
            }
            // Glyph alpha is scaled by the colour's alpha and rounded: 200 at alpha 0.5 gives 100.
            auto coverage = static_cast<uint8_t>(((row[x] >> 24) & 0xFF) * color.a + 0.5f);
            uint8_t* pixel = &out.rgba[(static_cast<size_t>(outY) * out.width + outX) * 4];
            // The block starts at zero, so pixels without coverage stay fully transparent.
            if (coverage > pixel[3]) {
                pixel[0] = r;
                pixel[1] = g;
                pixel[2] = b;
                pixel[3] = coverage;
            }
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != line) {
        SDL_FreeSurface(argb);
    }
}

// Offset of a line inside the block: a 60 pixel line in a 100 pixel block starts at 0, 20 or 40
// for left, centre or right.
int AlignedLeft(TextAlignment alignment, int blockWidth, int lineWidth) {
    switch (HorizontalPart(alignment)) {
        case 1:
            return (blockWidth - lineWidth) / 2;
        case 2:
            return blockWidth - lineWidth;
        default:
            return 0;
    }
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(const FontLocator& locator)
    : regularPath(locator.Find(FontLocator::REGULAR_FONT)),
      boldPath(locator.Find(FontLocator::BOLD_FONT)) {}

SdlTextRasterizer::~SdlTextRasterizer() = default;

int SdlTextRasterizer::ClampSize(int pixelSize) {
    return std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
}

Font& SdlTextRasterizer::GetFont(int pixelSize, bool bold) {
    // The key holds the clamped size, so requests for 600 and 512 share one font.
    auto key = std::make_pair(ClampSize(pixelSize), bold);
    auto& slot = fonts[key];
    // The slot is still null if opening the font threw earlier, so a later call tries again. The
    // returned reference survives map growth because the font is held by pointer.
    if (!slot) {
        slot = std::make_unique<Font>(bold ? boldPath : regularPath, key.first);
    }
    return *slot;
}

void SdlTextRasterizer::BreakParagraph(Font& font, const std::string& paragraph, int wrapWidth,
                                       std::vector<std::string>& out) const {
    // A paragraph that fits keeps its spacing exactly; one that is wrapped has its runs of
    // whitespace reduced to single spaces.
    if (wrapWidth <= 0 || font.TextWidth(paragraph) <= wrapWidth) {
        out.push_back(paragraph);
        return;
    }
    std::istringstream words(paragraph);
    std::string word;
    std::string current;
    while (words >> word) {
        std::string candidate = current.empty() ? word : current + " " + word;
        if (font.TextWidth(candidate) <= wrapWidth) {
            current = std::move(candidate);
            continue;
        }
        if (!current.empty()) {
            out.push_back(current);
        }
        current = word;
        // A word wider than the whole line is cut between characters.
        while (font.TextWidth(current) > wrapWidth && Utf8::CodePointCount(current) > 1) {
            // At least one character is taken even if it is wider than the line, otherwise the
            // outer loop would never end. If four characters fit each time, a ten-character word
            // gives pieces of four and four, and the last two stay in `current` for the next word
            // to join.
            size_t count = 1;
            while (count + 1 < Utf8::CodePointCount(current) &&
                   font.TextWidth(Utf8::Prefix(current, count + 1)) <= wrapWidth) {
                ++count;
            }
            std::string head = Utf8::Prefix(current, count);
            out.push_back(head);
            current.erase(0, head.size());
        }
    }
    // A too-wide paragraph of nothing but whitespace ends up here as one empty line.
    out.push_back(current);
}

SdlTextRasterizer::Layout SdlTextRasterizer::MakeLayout(Font& font,
                                                        const TextRequest& request) const {
    Layout layout;
    layout.lineHeight = font.LineHeight();
    if (request.text.empty()) {
        return layout;
    }
    std::istringstream paragraphs(request.text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        BreakParagraph(font, paragraph, request.wrapWidth, layout.lines);
    }
    // std::getline yields nothing after a final newline, so "a\n" needs this extra entry to count
    // as two lines.
    if (request.text.back() == '\n') {
        layout.lines.emplace_back();
    }
    for (const auto& line : layout.lines) {
        int width = font.TextWidth(line);
        layout.widths.push_back(width);
        layout.width = std::max(layout.width, width);
    }
    int count = static_cast<int>(layout.lines.size());
    // The last line takes the full glyph height instead of the line step: three lines with step 20
    // and height 22 need 62 pixels.
    layout.height = (count - 1) * layout.lineHeight + font.Height();
    return layout;
}

const SdlTextRasterizer::Layout& SdlTextRasterizer::GetLayout(const TextRequest& request) {
    // Colour does not affect the layout, so it is set to a fixed value and requests differing just
    // in colour share one entry.
    TextRequest shape = request;
    shape.color = Color::White();
    shape.pixelSize = ClampSize(request.pixelSize);
    std::string key = shape.Key();
    if (Layout* cached = layouts.Find(key)) {
        return *cached;
    }
    // Every layout costs 1, so the cache budget is a number of layouts. The returned reference
    // holds until a later Put evicts or replaces the entry.
    return layouts.Put(key, MakeLayout(GetFont(shape.pixelSize, shape.bold), shape), 1);
}

std::shared_ptr<const TextBitmap> SdlTextRasterizer::Rasterize(const TextRequest& request) {
    std::string key = request.Key();
    if (auto* cached = bitmaps.Find(key)) {
        return *cached;
    }
    ++rasterizeCount;
    Layout layout = GetLayout(request);
    Font& font = GetFont(request.pixelSize, request.bold);
    auto bitmap = std::make_shared<TextBitmap>();
    bitmap->lineCount = static_cast<int>(layout.lines.size());
    // Empty text or text of blank lines has no width and gives a 0 x 0 bitmap, though lineCount is
    // still set.
    if (layout.width > 0 && layout.height > 0) {
        bitmap->width = layout.width;
        bitmap->height = layout.height;
        bitmap->rgba.assign(static_cast<size_t>(layout.width) * layout.height * 4, 0);
        // BlitLine reads just the alpha of the rendered line and writes the request's colour
        // itself, so white serves for any request.
        SDL_Color white{255, 255, 255, 255};
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            if (layout.lines[i].empty()) {
                continue;
            }
            SDL_Surface* line =
                TTF_RenderUTF8_Blended(font.Handle(), layout.lines[i].c_str(), white);
            if (!line) {
                continue;
            }
            int left = AlignedLeft(request.alignment, layout.width, layout.widths[i]);
            BlitLine(line, left, static_cast<int>(i) * layout.lineHeight, request.color, *bitmap);
            SDL_FreeSurface(line);
        }
    }
    std::shared_ptr<const TextBitmap> shared = bitmap;
    // The added 64 gives even empty bitmaps a cost, so they count towards the budget too. Callers
    // share ownership, so eviction does not invalidate a bitmap they hold.
    return bitmaps.Put(key, shared, shared->rgba.size() + 64);
}

Vec2 SdlTextRasterizer::Measure(const TextRequest& request) {
    const Layout& layout = GetLayout(request);
    // Blank lines have a height but no width; returning zero for both matches the 0 x 0 bitmap
    // from Rasterize.
    if (layout.width <= 0) {
        return {0.0f, 0.0f};
    }
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

int SdlTextRasterizer::LineHeight(int pixelSize, bool bold) {
    return GetFont(pixelSize, bold).LineHeight();
}

std::vector<int> SdlTextRasterizer::LineWidths(const TextRequest& request) {
    return GetLayout(request).widths;
}

}  // namespace engine
