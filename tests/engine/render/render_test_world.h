#pragma once

#include <memory>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"

namespace rendertest {

// A world drawing on a small offscreen picture through SDL's software renderer, with one
// scene and a camera at the origin. At the default 100 x 200 pixels and orthographic size 10
// a world unit is 10 pixels and the world origin is the pixel (50, 100).
class RenderTestWorld {
public:
    static constexpr int WIDTH = 100;
    static constexpr int HEIGHT = 200;
    static constexpr engine::Color BACKGROUND{0.0f, 0.0f, 0.0f, 1.0f};

    RenderTestWorld() {
        engine::Debug::SetEcho(false);
        render = &static_cast<engine::RenderSystem&>(
            world.AddSystem(std::make_unique<engine::RenderSystem>(
                engine::SdlRenderBackend::CreateOffscreen(WIDTH, HEIGHT),
                std::make_unique<engine::SdlImageDecoder>())));
        world.Scenes().RegisterScene("Test", [](engine::SceneBuild&) {});
        world.Scenes().LoadSceneNow("Test");
        scene = world.Scenes().ActiveScene();
        camera = scene->CreateGameObject("Camera")->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(BACKGROUND);
    }

    // A sprite of one colour, `width` x `height` pixels at 10 pixels per unit.
    engine::SpritePtr SolidSprite(const std::string& name, engine::Color color, int width = 20,
                                  int height = 20) {
        engine::PixelImage image;
        image.width = width;
        image.height = height;
        image.rgba.resize(static_cast<size_t>(width * height * 4));
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = engine::Color::ToByte(color.r);
            image.rgba[i + 1] = engine::Color::ToByte(color.g);
            image.rgba[i + 2] = engine::Color::ToByte(color.b);
            image.rgba[i + 3] = engine::Color::ToByte(color.a);
        }
        return render->Sprites().FromPixels(name, image, 10.0f);
    }

    engine::SpriteRenderer* AddSprite(const std::string& name, engine::SpritePtr sprite,
                                      engine::Vec3 position = {}) {
        engine::GameObject* object = scene->CreateGameObject(name);
        object->GetTransform().SetPosition(position);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }

    // Runs a frame and reads what was drawn.
    engine::PixelImage Draw() {
        world.Frame(1.0f / 60.0f);
        engine::PixelImage image;
        render->Backend().ReadPixels(image);
        return image;
    }

    engine::World world;
    engine::RenderSystem* render = nullptr;
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
};

// True when two colours match within `tolerance` on every channel (0..1 units).
inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    auto close = [&](float x, float y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

}  // namespace rendertest
