#pragma once
// How the simulated networks' test creatives look: a bordered card in the network's colour, a band
// with the network's name, a small "Test ad" badge, and the ad's own labels on it. Drawing only: the
// rectangles a finger meets (a banner's whole rectangle, a full-screen ad's X, the consent form's
// buttons) are placed by the ad screen and passed in unchanged.
//
// Every piece added here is an `Art` rectangle, except the labels a report reads (a banner's size, a
// full-screen ad's title and unit, the reward countdown, the consent form's title and text), which
// stay `Label`s.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "ad_screen.h"

namespace engine::ads {

// Which network a creative comes from, for its colour and the name on its band.
enum class AdNetwork { Primary, Secondary, Consent };

// A banner of `size` pixels at `min`: the banner's own rectangle (what takes the taps) first, its card
// and labels after. `label` is the banner's report label ("Test ad 320x50"), `name` its description.
void addBannerCreative(const glm::vec2& min, const glm::vec2& size, float density, const std::string& name, const std::string& label,
                       std::vector<AdRect>& out);

// A full-screen ad over the whole `viewport`: the backdrop that takes every press, a card with the
// ad's title, unit and (a rewarded video) `countdown` text; the X is added by the caller.
void addFullScreenCreative(const ShownAd& ad, const glm::vec2& viewport, float density, const std::string& countdown,
                           std::vector<AdRect>& out);

// The consent form's card of `size` at `min`, with its title and text; the dimmed game behind it and
// the buttons are added by the caller.
void addConsentCard(const glm::vec2& min, const glm::vec2& size, float density, const std::string& title, const std::string& text,
                    std::vector<AdRect>& out);

}  // namespace engine::ads
