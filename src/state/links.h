#pragma once
// The web addresses the menus and the privacy notice open: the game's store page, the maker's
// catalogue, the privacy policy and four other titles. They are configuration, in
// data/config/links.json, and always go out through the platform's open-URL call (the system
// browser on the desktop, a log line headless).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace game::links {

inline constexpr char kRate[] = "rate";
inline constexpr char kMoreGames[] = "moreGames";
inline constexpr char kPrivacy[] = "privacy";
inline constexpr char kPromoA[] = "promoA";
inline constexpr char kPromoB[] = "promoB";
inline constexpr char kPromoC[] = "promoC";
inline constexpr char kPromoD[] = "promoD";

// The address under `key` in DATA/config/links.json; nothing (and the reason in `problem`) when
// the file, the key or a web address is missing.
std::optional<std::string> address(const std::filesystem::path& dataRoot, const std::string& key, std::string* problem = nullptr);

// Opens the link under `key`; a missing or bad address is logged and nothing opens.
void open(engine::Runtime& runtime, const std::string& key);

}  // namespace game::links
