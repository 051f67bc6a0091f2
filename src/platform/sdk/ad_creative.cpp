/*
 * Composes the simulated ads and the consent card as lists of coloured rectangles with text,
 * appended to the caller's `out`. Each public function picks a palette, then places its pieces as
 * fractions of the card's inner size, so the layout scales with the card. Coordinates are pixels
 * with y growing upward, and a rectangle's `min` is its bottom left corner. Pieces are appended
 * from back to front, so their order is part of the look. Text sizes take the smaller of a
 * density-based size and a share of the height, which keeps them within small cards.
 */
#include "ad_creative.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::ads {

namespace {

using Shape = AdRect::Shape;

struct Palette {
    glm::vec4 band;
    glm::vec4 border;
    const char* name;
};

// The band and border colours are two shades of one hue, and `name` is the text written on the
// band.
Palette paletteOf(AdNetwork network) {
    switch (network) {
    case AdNetwork::Primary: return {{0.16f, 0.45f, 0.90f, 1.0f}, {0.10f, 0.28f, 0.62f, 1.0f}, "Primary network"};
    case AdNetwork::Secondary: return {{0.52f, 0.28f, 0.85f, 1.0f}, {0.33f, 0.16f, 0.58f, 1.0f}, "Secondary network"};
    case AdNetwork::Consent: return {{0.10f, 0.52f, 0.50f, 1.0f}, {0.06f, 0.33f, 0.32f, 1.0f}, "Privacy"};
    }
    // Reached only by a value outside the enum; the Primary case returns, so the call goes one
    // level deep.
    return paletteOf(AdNetwork::Primary);
}

const glm::vec4 kCard{0.99f, 0.99f, 0.97f, 1.0f};
const glm::vec4 kOnCard{0.99f, 0.99f, 0.97f, 0.0f};  // dark text straight on the card
const glm::vec4 kBadge{1.0f, 0.80f, 0.18f, 1.0f};
const glm::vec4 kBackdrop{0.07f, 0.08f, 0.11f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 0.92f};

// Moves the colour 80% of the way to white: the primary band (0.16, 0.45, 0.90) becomes about
// (0.83, 0.89, 0.98). It serves as the pale picture area and the divider.
glm::vec4 tint(const glm::vec4& band) { return glm::vec4(glm::mix(glm::vec3(band), glm::vec3(1.0f), 0.8f), 1.0f); }

AdRect art(const glm::vec2& min, const glm::vec2& size, const glm::vec4& color, Shape shape = Shape::Square, std::string text = {},
           float textSize = 0.0f) {
    AdRect r{AdRect::Role::Art, min, size, color, std::move(text), textSize};
    r.shape = shape;
    return r;
}

AdRect label(const glm::vec2& min, const glm::vec2& size, const glm::vec4& color, std::string text, float textSize) {
    return {AdRect::Role::Label, min, size, color, std::move(text), textSize};
}

// The small amber "Test ad" pill, its top left corner at `topLeft`.
void addBadge(const glm::vec2& topLeft, float density, std::vector<AdRect>& out) {
    // 44x14 dp. The height is taken off `topLeft.y` below because y grows upward and a rectangle
    // starts at its bottom edge.
    const glm::vec2 size{44.0f * density, 14.0f * density};
    out.push_back(art({topLeft.x, topLeft.y - size.y}, size, kBadge, Shape::Rounded, "Test ad", 9.5f * density));
}

// A card with a border in the network's colour: the outer rectangle, then the card inside it.
void addCard(const glm::vec2& min, const glm::vec2& size, float border, const Palette& p, std::vector<AdRect>& out) {
    // The border is a full rectangle that the card then covers except at its rim, so it must be
    // added first.
    out.push_back(art(min, size, p.border));
    out.push_back(art(min + border, size - 2.0f * border, kCard));
}

// A strip banner (320x50): a logo square in the network's colour on the left, the size and the
// network's name to its right, the badge in the top right corner.
void addStripBanner(const glm::vec2& min, const glm::vec2& size, float density, const Palette& p, const std::string& label,
                    std::vector<AdRect>& out) {
    // No border piece is added here: the Banner rectangle under the card already has the border
    // colour and shows as a rim. At density 1 a 320x50 banner leaves a 317x47 card.
    const float border = 1.5f * density;
    const glm::vec2 inner = min + border;
    const glm::vec2 innerSize = size - 2.0f * border;
    out.push_back(art(inner, innerSize, kCard));
    const float logo = innerSize.y;
    out.push_back(art(inner, {logo, logo}, p.band));
    // The circle takes 62% of the logo square and is centred by half the leftover: in a 47 px
    // square it is about 29 px wide with 9 px around it.
    const float mark = logo * 0.62f;
    out.push_back(art(inner + (logo - mark) * 0.5f, {mark, mark}, kWhite, Shape::Circle, "Ad", mark * 0.42f));
    const glm::vec2 textMin{inner.x + logo, inner.y};
    const glm::vec2 textSize{innerSize.x - logo, innerSize.y};
    // The parameter `label` hides the function of the same name, so the call needs the `ads::`
    // prefix.
    out.push_back(ads::label({textMin.x, textMin.y + textSize.y * 0.4f}, {textSize.x, textSize.y * 0.55f}, kOnCard, label,
                             std::min(15.0f * density, innerSize.y * 0.34f)));
    out.push_back(
        art(textMin, {textSize.x, textSize.y * 0.42f}, kOnCard, Shape::Square, p.name, std::min(10.0f * density, innerSize.y * 0.24f)));
    // The badge is 44 dp wide, so starting 46 dp from the right edge leaves a 2 dp margin, the
    // same as above it.
    addBadge({inner.x + innerSize.x - 46.0f * density, inner.y + innerSize.y - 2.0f * density}, density, out);
}

// A rectangle banner (300x250): the network's band on top, a picture area, the size, a call to act.
void addCardBanner(const glm::vec2& min, const glm::vec2& size, float density, const Palette& p, const std::string& label,
                   std::vector<AdRect>& out) {
    // From the bottom up, as shares of the height: the button at 5-18%, the size label at 20-37%,
    // the picture at 38-76% and the band at 80-100%. Moving one piece means checking its
    // neighbours.
    const float border = 2.0f * density;
    const glm::vec2 inner = min + border;
    const glm::vec2 s = size - 2.0f * border;
    out.push_back(art(inner, s, kCard));
    out.push_back(
        art({inner.x, inner.y + s.y * 0.8f}, {s.x, s.y * 0.2f}, p.band, Shape::Square, p.name, std::min(13.0f * density, s.y * 0.09f)));
    // Half of what the 14 dp badge leaves free in the band goes above it, which centres it there.
    // With a 246 px inner height the band is 49.2 px and the badge starts 17.6 px down.
    addBadge({inner.x + 6.0f * density, inner.y + s.y - (s.y * 0.2f - 14.0f * density) * 0.5f}, density, out);
    out.push_back(art({inner.x + s.x * 0.08f, inner.y + s.y * 0.38f}, {s.x * 0.84f, s.y * 0.38f}, tint(p.band), Shape::Rounded));
    // The circle is centred at 57% of the height, the middle of the 38-76% picture area.
    const float mark = s.y * 0.22f;
    out.push_back(
        art({inner.x + (s.x - mark) * 0.5f, inner.y + s.y * 0.57f - mark * 0.5f}, {mark, mark}, p.band, Shape::Circle, "Ad", mark * 0.4f));
    out.push_back(ads::label({inner.x, inner.y + s.y * 0.2f}, {s.x, s.y * 0.17f}, kOnCard, label, std::min(16.0f * density, s.y * 0.09f)));
    out.push_back(art({inner.x + s.x * 0.25f, inner.y + s.y * 0.05f}, {s.x * 0.5f, s.y * 0.13f}, p.band, Shape::Rounded, "Learn more",
                      std::min(12.0f * density, s.y * 0.07f)));
}

bool isVideo(ShownKind kind) { return kind == ShownKind::Rewarded || kind == ShownKind::Secondary; }

}  // namespace

void addBannerCreative(const glm::vec2& min, const glm::vec2& size, float density, const std::string& name, const std::string& label,
                       std::vector<AdRect>& out) {
    const Palette p = paletteOf(AdNetwork::Primary);  // every banner is the primary network's
    // Text size is 0 because `name` is not meant as a drawn caption: AdScreen::at() reads it to
    // say which banner was hit.
    out.push_back({AdRect::Role::Banner, min, size, p.border, name, 0.0f});
    // Chooses by proportions: 320x50 has 50 against 128 and gets the strip, while 300x250 has 250
    // against 120 and gets the card.
    if (size.y > size.x * 0.4f) {
        addCardBanner(min, size, density, p, label, out);
    } else {
        addStripBanner(min, size, density, p, label, out);
    }
}

void addFullScreenCreative(const ShownAd& ad, const glm::vec2& viewport, float density, const std::string& countdown,
                           std::vector<AdRect>& out) {
    const Palette p = paletteOf(ad.kind == ShownKind::Secondary ? AdNetwork::Secondary : AdNetwork::Primary);
    const float text = 18.0f * density;
    out.push_back({AdRect::Role::Panel, {0.0f, 0.0f}, viewport, kBackdrop, {}, 0.0f});
    // The card leaves the screen's top right corner to the X.
    const glm::vec2 size = viewport * glm::vec2(0.76f, 0.8f);
    // Centring leaves 12% of the width at each side and 10% of the height above. At 1280x720 the
    // density is 2, so the X needs 120 px from the corner and the side margin is 153.6 px.
    const glm::vec2 min = (viewport - size) * 0.5f;
    addCard(min, size, 3.0f * density, p, out);
    // Steps inside the border, so the 3 dp here and the 6 dp below must match the border width
    // given to addCard().
    const glm::vec2 inner = min + 3.0f * density;
    const glm::vec2 s = size - 6.0f * density;
    out.push_back(art({inner.x, inner.y + s.y * 0.84f}, {s.x, s.y * 0.16f}, p.band, Shape::Square, p.name, std::min(text, s.y * 0.08f)));
    addBadge({inner.x + 10.0f * density, inner.y + s.y - (s.y * 0.16f - 14.0f * density) * 0.5f}, density, out);
    out.push_back(art({inner.x + s.x * 0.06f, inner.y + s.y * 0.44f}, {s.x * 0.88f, s.y * 0.36f}, tint(p.band), Shape::Rounded));
    const float mark = s.y * 0.2f;
    out.push_back(art({inner.x + (s.x - mark) * 0.5f, inner.y + s.y * 0.62f - mark * 0.5f}, {mark, mark}, p.band, Shape::Circle,
                      isVideo(ad.kind) ? "\u25B6" : "Ad", mark * 0.42f));
    out.push_back(label({inner.x, inner.y + s.y * 0.3f}, {s.x, s.y * 0.12f}, kOnCard, ad.title, std::min(text * 1.4f, s.y * 0.08f)));
    out.push_back(label({inner.x, inner.y + s.y * 0.22f}, {s.x, s.y * 0.08f}, kOnCard, ad.unit, std::min(text * 0.75f, s.y * 0.05f)));
    const glm::vec2 pill{s.x * 0.36f, s.y * 0.12f};
    const glm::vec2 pillMin{inner.x + (s.x - pill.x) * 0.5f, inner.y + s.y * 0.05f};
    // AdScreen::layout() passes a countdown only for a rewarded ad. Other ads get a decorative
    // button as Art, while the countdown has to be a Label so that reports can read it.
    if (countdown.empty()) {
        out.push_back(art(pillMin, pill, p.band, Shape::Rounded, "Learn more", std::min(text, pill.y * 0.5f)));
    } else {
        AdRect pillLabel = label(pillMin, pill, p.band, countdown, std::min(text, pill.y * 0.5f));
        // label() leaves the shape at its default, so the pill's rounding is set afterwards.
        pillLabel.shape = Shape::Rounded;
        out.push_back(pillLabel);
    }
}

void addConsentCard(const glm::vec2& min, const glm::vec2& size, float density, const std::string& title, const std::string& text,
                    std::vector<AdRect>& out) {
    const Palette p = paletteOf(AdNetwork::Consent);
    const float border = 2.0f * density;
    // The border grows outward here, unlike in addCard(), so the card keeps exactly the `min` and
    // `size` from which the caller works out its button positions.
    out.push_back(art(min - border, size + 2.0f * border, p.border));
    out.push_back({AdRect::Role::Label, min, size, kCard, {}, 0.0f});
    const float body = 18.0f * density;
    out.push_back(label({min.x, min.y + size.y * 0.76f}, {size.x, size.y * 0.24f}, p.band, title, body * 1.1f));
    out.push_back(label({min.x + size.x * 0.05f, min.y + size.y * 0.38f}, {size.x * 0.9f, size.y * 0.34f}, kOnCard, text, body * 0.8f));
    // The divider sits at 30% of the height, above the caller's buttons: on a 260 dp card they
    // span about 21 to 69 dp and the line is at 78 dp.
    out.push_back(art({min.x, min.y + size.y * 0.3f}, {size.x, 1.0f * density}, tint(p.band)));
}

}  // namespace engine::ads
