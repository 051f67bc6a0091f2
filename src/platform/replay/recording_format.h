#pragma once
// The recording file format's constants, shared by the writer and the reader (README.md here
// describes the layout byte by byte).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::recording_format {

inline constexpr std::string_view kMagic = "FARMREC\n";
inline constexpr std::uint16_t kVersion = 1;

// Record tags. Input events use their InputEvent::Kind value (1..11).
inline constexpr std::uint8_t kSeed = 'S';
inline constexpr std::uint8_t kMachine = 'M';
inline constexpr std::uint8_t kCheckInterval = 'I';
inline constexpr std::uint8_t kAdsInteractive = 'A';
inline constexpr std::uint8_t kStoredKey = 'K';
inline constexpr std::uint8_t kAdSetting = 'B';
inline constexpr std::uint8_t kLaunch = 'L';
inline constexpr std::uint8_t kHeaderEnd = 'H';
inline constexpr std::uint8_t kFrameSameDelta = 'F';
inline constexpr std::uint8_t kFrameMicroseconds = 'U';
inline constexpr std::uint8_t kFrameDelta = 'G';
inline constexpr std::uint8_t kCheck = 'C';
inline constexpr std::uint8_t kMark = 'R';
inline constexpr std::uint8_t kEnd = 'E';

// Limits the reader holds a file to, so that no count in a file can ask for a huge allocation.
inline constexpr std::size_t kMaxText = 65536;            // bytes of one string
inline constexpr std::uint32_t kMaxEntries = 1u << 24;    // entries of one state check
inline constexpr double kMaxDelta = 1.0;                  // seconds of one frame
inline constexpr std::size_t kMaxFileBytes = 256u << 20;  // a file the reader takes at all

}  // namespace engine::recording_format
