/*
 * Starts the harness with the game's components registered, and searches only the last 200 log
 * lines, so an older match is not found.
 */
#include "ambient_fixture.h"

#include "platform/core/log.h"
#include "register_game.h"

namespace ambient_testing {

AmbientFixture::AmbientFixture() : harness(game::registerGameComponents) {}

bool AmbientFixture::logged(const std::string& text) {
    for (const std::string& line : harness.host().log().tail().last(200)) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace ambient_testing
