/*
 * Checks how a material's parameters change the drawn sprite, and when a renderer has a material
 * of its own. The fixture tests set values on the renderer's material, run a frame in the software
 * renderer and compare pixels of the picture. Recoloured textures are kept with the sprite and
 * reused in later frames, which one test checks by counting them. The remaining tests call the
 * material, the outline builder and the painter directly, the last one on a null backend that has
 * no pixels to work on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/render_test_world.h"
#include "engine/render/sprite_effects.h"

namespace {

using engine::Color;
using engine::Material;
using engine::PixelImage;
using rendertest::Near;
using rendertest::RenderTestWorld;

constexpr Color RED{1, 0, 0, 1};

// The world is a base of the fixture, so each test starts with a new picture, scene and camera.
class MaterialTest : public ::testing::Test, public RenderTestWorld {};

TEST_F(MaterialTest, HueSaturationAndBrightnessChangeTheDrawnColour) {
    struct Case {
        float shift, saturation, bright;
        Color drawn;
    };
    // Saturation 0 turns red into white, not grey, because the HSV value stays 1. In the last case
    // hue 0 + 60 is yellow, and saturation 0.5 lifts blue to 1 - 0.5 = 0.5. A shift of -120
    // matches 240, as hue wraps around.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, RED},
        {120.0f, 1.0f, 1.0f, {0, 1, 0, 1}},
        {240.0f, 1.0f, 1.0f, {0, 0, 1, 1}},
        {-120.0f, 1.0f, 1.0f, {0, 0, 1, 1}},
        {0.0f, 0.0f, 1.0f, {1, 1, 1, 1}},
        {0.0f, 1.0f, 0.5f, {0.5f, 0, 0, 1}},
        {60.0f, 0.5f, 1.0f, {1, 1, 0.5f, 1}},
    };
    auto* box = AddSprite("Box", SolidSprite("red", RED));
    for (const Case& c : cases) {
        const engine::MaterialPtr& material = box->GetMaterial();
        // Each case sets all three parameters, so nothing carries over from the case before.
        material->SetFloat(Material::HSV_SHIFT, c.shift);
        material->SetFloat(Material::HSV_SATURATION, c.saturation);
        material->SetFloat(Material::HSV_BRIGHT, c.bright);
        Color drawn = Draw().At(50, 100);
        EXPECT_TRUE(Near(drawn, c.drawn))
            << c.shift << "/" << c.saturation << "/" << c.bright << ": " << drawn.ToHtml();
    }
}

TEST_F(MaterialTest, ARecolouredTextureIsMadeOncePerParameterSet) {
    auto* box = AddSprite("Box", SolidSprite("red", RED));
    box->GetMaterial()->SetFloat(Material::HSV_SHIFT, 90.0f);
    Draw();
    Draw();
    // Two frames with equal parameters share one texture; a new one per frame would give two.
    EXPECT_EQ(box->GetSprite()->Effects().recoloured.size(), 1u);
    box->GetMaterial()->SetFloat(Material::HSV_SHIFT, 91.0f);
    Draw();
    EXPECT_EQ(box->GetSprite()->Effects().recoloured.size(), 2u);
    box->GetMaterial()->SetFloat(Material::HSV_SHIFT, 90.2f);  // the same whole degree
    Draw();
    // The hue is keyed by whole degrees, so 90.2 finds the texture made for 90. That entry was
    // still there after 91 was used.
    EXPECT_EQ(box->GetSprite()->Effects().recoloured.size(), 2u);
}

TEST_F(MaterialTest, OutlineAlphaDrawsAnOutlineAroundTheShape) {
    auto* box = AddSprite("Box", SolidSprite("red", RED, 40, 40));  // 4 x 4 units, pixels 30..69
    PixelImage plain = Draw();
    EXPECT_TRUE(Near(plain.At(29, 100), BACKGROUND));
    box->GetMaterial()->SetFloat(Material::OUTLINE_ALPHA, 1.0f);
    PixelImage outlined = Draw();
    // Pixel 29 is the first one left of the shape. Pixel 20, ten away from the edge, must stay
    // clear of the outline.
    EXPECT_TRUE(Near(outlined.At(29, 100), Color::White())) << outlined.At(29, 100).ToHtml();
    EXPECT_TRUE(Near(outlined.At(50, 100), RED));
    EXPECT_TRUE(Near(outlined.At(20, 100), BACKGROUND));
    box->GetMaterial()->SetFloat(Material::OUTLINE_ALPHA, 0.5f);
    // White at half alpha over the black background gives 0.5.
    EXPECT_NEAR(Draw().At(29, 100).g, 0.5f, 0.05f);
}

TEST_F(MaterialTest, TheShineBandCrossesTheSpriteWithItsLocation) {
    auto* box = AddSprite("Box", SolidSprite("dark", {0.2f, 0.2f, 0.2f, 1.0f}, 40, 40));
    const engine::MaterialPtr& material = box->GetMaterial();
    // At location 0 the band leaves the middle of the sprite untouched, which gives the plain
    // colour to compare with.
    material->SetFloat(Material::SHINE_LOCATION, 0.0f);
    PixelImage off = Draw();
    material->SetFloat(Material::SHINE_LOCATION, 0.5f);
    PixelImage middle = Draw();
    EXPECT_NEAR(off.At(50, 100).r, 0.2f, 0.03f);
    EXPECT_GT(middle.At(50, 100).r, 0.6f);           // the band is at the middle
    EXPECT_NEAR(middle.At(32, 100).r, 0.2f, 0.03f);  // and not at the left edge
    // The location is a fraction of the sprite's width: 0.1 is about pixel 30 + 0.1 * 40 = 34,
    // close enough to light up pixel 32.
    material->SetFloat(Material::SHINE_LOCATION, 0.1f);
    EXPECT_GT(Draw().At(32, 100).r, 0.6f);
}

TEST_F(MaterialTest, TheMaterialColourIsMultipliedIn) {
    auto* box = AddSprite("Box", SolidSprite("white", Color::White()));
    box->SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    box->GetMaterial()->SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    // Texture, renderer colour and material colour multiply per channel: green is 1 * 0.5 * 1 and
    // blue is 1 * 1 * 0.
    EXPECT_TRUE(Near(Draw().At(50, 100), {1.0f, 0.5f, 0.0f, 1.0f}));
}

TEST_F(MaterialTest, GetMaterialGivesARendererItsOwnCopyOfASharedMaterial) {
    auto shared = std::make_shared<Material>("Planet");
    shared->SetFloat(Material::HSV_BRIGHT, 0.5f);
    auto* a = AddSprite("A", SolidSprite("red", RED));
    auto* b = AddSprite("B", SolidSprite("red", RED));
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first GetMaterial() on a shared material makes the copy, so the hue goes to A alone. The
    // copy starts with the shared values, hence the brightness of 0.5 below.
    a->GetMaterial()->SetFloat(Material::HSV_SHIFT, 120.0f);
    EXPECT_NE(a->GetMaterial(), shared);
    // Later calls return the same copy; a new one each time would lose values set earlier.
    EXPECT_EQ(a->GetMaterial(), a->GetMaterial());
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetFloat(Material::HSV_BRIGHT), 0.5f);
    EXPECT_FLOAT_EQ(shared->GetFloat(Material::HSV_SHIFT), 0.0f);
    // SharedMaterial() reads without copying, so B still holds the common one.
    EXPECT_EQ(b->SharedMaterial(), shared);
    // A material given with SetMaterial is the renderer's own as it is.
    auto own = std::make_shared<Material>("Invisible");
    b->SetMaterial(own);
    EXPECT_EQ(b->GetMaterial(), own);
}

TEST(MaterialValuesTest, UnsetParametersReadAsTheEffectsDefaults) {
    Material material;
    EXPECT_FLOAT_EQ(material.GetFloat(Material::HSV_SATURATION), 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat(Material::HSV_BRIGHT), 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat(Material::OUTLINE_ALPHA), 0.0f);
    EXPECT_FALSE(material.HasFloat("_Custom"));
    material.SetFloat("_Custom", 3.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Custom"), 3.0f);
    // A parameter the effects do not know is stored, but it does not make the material count as
    // recolouring.
    EXPECT_FALSE(material.ChangesColors());
    // A full turn of the hue equals no shift, so it needs no recoloured texture.
    material.SetFloat(Material::HSV_SHIFT, 360.0f);
    EXPECT_FALSE(material.ChangesColors());
    material.SetFloat(Material::HSV_SHIFT, 10.0f);
    EXPECT_TRUE(material.ChangesColors());
}

TEST(SpriteEffectsTest, TheOutlineGrowsTheShapeByItsRadius) {
    PixelImage dot;
    dot.width = 3;
    dot.height = 3;
    dot.rgba.assign(3 * 3 * 4, 0);
    // Row 1, column 1 of a 3-pixel row, four bytes per pixel: (1 * 3 + 1) * 4 + 3 = 19 is its
    // alpha byte.
    dot.rgba[(1 * 3 + 1) * 4 + 3] = 200;  // one pixel in the middle
    PixelImage grown = engine::SpriteEffects::Outline(dot, 2);
    // The radius is added on each side, 3 + 2 * 2 = 7, and the dot moves from (1, 1) to (3, 3).
    ASSERT_EQ(grown.width, 7);
    ASSERT_EQ(grown.height, 7);
    EXPECT_NEAR(grown.At(3, 3).a, 200 / 255.0f, 1e-3f);
    // The reach is a square, not a circle: this pixel is about 2.8 away in a straight line but
    // still gets the full alpha.
    EXPECT_NEAR(grown.At(1, 5).a, 200 / 255.0f, 1e-3f);  // two pixels away, diagonally
    EXPECT_EQ(grown.At(0, 3).a, 0.0f);                   // three pixels away
    // The dot's own red was 0, so the result is a white shape that takes just the alpha from its
    // source.
    EXPECT_EQ(grown.At(3, 3).r, 1.0f);
}

TEST(SpriteEffectsTest, WithoutPixelsTheEffectsFallBackToThePlainTexture) {
    engine::NullRenderBackend backend(100, 100);
    engine::SpriteCache cache(backend, nullptr);
    engine::SpritePainter painter(cache);
    cache.SetContentRoot(QUORVELL_CONTENT_DIR);
    engine::SpritePtr planet = cache.Load("sprites/planet.svg");
    EXPECT_EQ(planet->PixelWidth(), 200);
    Material material;
    material.SetFloat(Material::HSV_SHIFT, 45.0f);
    material.SetFloat(Material::OUTLINE_ALPHA, 1.0f);
    // Comparing addresses shows that the sprite's own texture is returned, not a copy of it.
    EXPECT_EQ(&painter.Recoloured(*planet, material), planet->GetTexture().get());
    painter.Draw(*planet, &material, {});
    EXPECT_EQ(backend.DrawCalls(), 1);  // the sprite only: no outline without pixels
}

}  // namespace
