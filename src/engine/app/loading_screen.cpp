/*
 * Draws the loading picture as a screen layer of the world's render system. Show and Hide form a
 * pair guarded by `shown`: the first registers the layer and a user of the world's UI resources,
 * the second undoes both, and the destructor goes through Hide. The setters only store clamped
 * values, which DrawScreen reads when the backend asks for the picture.
 */
#include "engine/app/loading_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_resources.h"
#include "engine/ui/ui_theme.h"

namespace engine {

namespace {

constexpr float TITLE_SIZE = 132.0f;
constexpr float PERCENT_SIZE = 52.0f;
constexpr float BAR_WIDTH = 720.0f;
constexpr float BAR_HEIGHT = 40.0f;

// Draws one line of text centred on `center` (units of the layout under `toPixels`).
void DrawCentredText(UiPainter& painter, const Affine2D& toPixels, const std::string& text,
                     float size, bool bold, Vec2 center, Color color) {
    TextRequest request;
    request.text = text;
    // Text is rasterised at its final pixel size: 52 units at a scale of 0.5 ask for 26 pixels.
    // The floor of 1 keeps a tiny output from asking for size 0.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(size * painter.ScaleFactor())));
    request.bold = bold;
    TexturePtr texture = painter.Resources().TextTexture(painter.Backend(), request);
    if (!texture) {
        return;
    }
    // The texture is measured in pixels, but `toPixels` scales the rectangle again, so the size
    // goes back to layout units first: 260 pixels at a scale of 0.5 are 520 units.
    Vec2 block{static_cast<float>(texture->Width()) / painter.ScaleFactor(),
               static_cast<float>(texture->Height()) / painter.ScaleFactor()};
    Rect rect{center.x - block.x * 0.5f, center.y - block.y * 0.5f, block.x, block.y};
    painter.DrawTexture(*texture, toPixels, rect, {}, color, true);
}

}  // namespace

LoadingScreen::LoadingScreen(World& owner) : world(&owner) {}

LoadingScreen::~LoadingScreen() {
    Hide();
}

void LoadingScreen::Show() {
    progress = 0.0f;
    alpha = 1.0f;
    // A repeated Show only resets progress and opacity. Registering twice would not balance,
    // because Hide removes one layer and one user.
    if (shown) {
        return;
    }
    shown = true;
    UiResources::Of(*world).AddUser();
    if (auto* render = world->GetSystem<RenderSystem>()) {
        render->AddScreenLayer(this);
    }
}

void LoadingScreen::Hide() {
    if (!shown) {
        return;
    }
    shown = false;
    if (auto* render = world->GetSystem<RenderSystem>()) {
        render->RemoveScreenLayer(this);
    }
    UiResources::Of(*world).RemoveUser();
}

void LoadingScreen::SetProgress(float value) {
    progress = Mathf::Clamp01(value);
}

void LoadingScreen::SetAlpha(float value) {
    alpha = Mathf::Clamp01(value);
}

std::string LoadingScreen::PercentText() const {
    // Rounds down, so 0.999 still reads "99%" and "100%" waits for the end. The small addition
    // keeps a product that lands just under a whole number from losing a percent.
    return std::to_string(static_cast<int>(std::floor(progress * 100.0f + 1e-4f))) + "%";
}

void LoadingScreen::DrawScreen(RenderBackend& backend) {
    auto width = static_cast<float>(backend.OutputWidth());
    auto height = static_cast<float>(backend.OutputHeight());
    // An output without area would make the scale 0, and the layout size below divides by it.
    if (width <= 0.0f || height <= 0.0f || alpha <= 0.0f) {
        return;
    }
    // The same portrait layout as the canvases: reference units scaled to fit the output.
    float scale = std::min(width / Canvas::REFERENCE_WIDTH, height / Canvas::REFERENCE_HEIGHT);
    Vec2 size{width / scale, height / scale};
    // Layout y grows upwards and pixel y downwards: y = 0 lands on the bottom row and y = size.y
    // on pixel 0, so the title at 0.56 sits above the bar at 0.44.
    Affine2D toPixels{scale, 0.0f, 0.0f, -scale, 0.0f, height};
    UiPainter painter(backend, UiResources::Of(*world), scale);

    painter.FillRect(toPixels, {0.0f, 0.0f, size.x, size.y}, UiTheme::BACKGROUND.WithAlpha(alpha));
    float middle = size.x * 0.5f;
    DrawCentredText(painter, toPixels, TITLE, TITLE_SIZE, true, {middle, size.y * 0.56f},
                    UiTheme::TEXT.WithAlpha(alpha));
    Rect bar{middle - BAR_WIDTH * 0.5f, size.y * 0.44f - BAR_HEIGHT * 0.5f, BAR_WIDTH, BAR_HEIGHT};
    float radius = BAR_HEIGHT * 0.5f;
    painter.DrawRoundedRect(toPixels, bar, radius, 0.0f, UiTheme::TRACK.WithAlpha(alpha));
    if (progress > 0.0f) {
        Rect fill = bar;
        // A fill narrower than the bar is high could not hold its two round ends. At 1% the share
        // is 7.2 units, so 40 are drawn, and the width starts to follow progress above about 5.6%.
        fill.width = std::max(BAR_HEIGHT, bar.width * progress);
        painter.DrawRoundedRect(toPixels, fill, radius, 0.0f, UiTheme::ACCENT.WithAlpha(alpha));
    }
    DrawCentredText(painter, toPixels, PercentText(), PERCENT_SIZE, false, {middle, bar.y - 70.0f},
                    UiTheme::TEXT_MUTED.WithAlpha(alpha));
    painter.Finish();
}

}  // namespace engine
