// The natives of org.farmsim.game.GameActivity: what the activity tells the game about its screen.
#include <jni.h>

#include "platform/window/display_cutout.h"

// The display cutout's safe insets in pixels, sent whenever the window's insets change.
extern "C" JNIEXPORT void JNICALL Java_org_farmsim_game_GameActivity_nativeSetDisplayCutout(JNIEnv*, jclass, jint left, jint top,
                                                                                            jint right, jint bottom) {
    engine::reportDisplayCutout(
        glm::vec4(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom)));
}
