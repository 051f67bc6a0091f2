#pragma once
// Every key the game keeps in the settings store, declared once. Components use these names and
// the two key builders below; none spells a key by hand, since the keys are case-sensitive and a
// typo would silently read 0.
#include <string>

namespace game::keys {

inline constexpr char kCoins[] = "coins";                    // coin balance
inline constexpr char kLevel[] = "level";                    // level being played or about to be played
inline constexpr char kClear[] = "clear";                    // highest level the player may start
inline constexpr char kCar[] = "car";                        // index of the chosen vehicle, 0 to 4
inline constexpr char kSound[] = "Sound";                    // kOn / kOff
inline constexpr char kMusic[] = "Music";                    // kOn / kOff
inline constexpr char kPolicy[] = "policy";                  // 1 once the privacy notice is accepted
inline constexpr char kTutorial[] = "TutorialPref";          // ground tutorial counter; above 0: never again
inline constexpr char kTutorialAir[] = "TutorialPrefdRONE";  // air tutorial counter

// Values of "Sound" and "Music".
inline constexpr int kOn = 2;
inline constexpr int kOff = 3;
// Value of "gadi" + i for an unlocked vehicle.
inline constexpr int kUnlocked = 2;
// "policy" once accepted.
inline constexpr int kPolicyAccepted = 1;

// Coins paid per level number on a clear.
inline constexpr int kCoinsPerLevel = 50;

// "gadi" + i: vehicle i (1 to 4) has been unlocked. Vehicle 0 never has a key.
std::string vehicleUnlocked(int index);
// "level" + i: the star rating of image i of the star panel. Not the same key as kLevel.
std::string starRating(int index);

}  // namespace game::keys
