#pragma once
// The handlers the command table points at. Each reads its already checked arguments, acts on the
// session and prints what it prints; problems are thrown as ScriptError or CheckFailure.
#include "command_table.h"

namespace engine::console_commands {

// Running the game (commands_control.cpp).
void load(ConsoleSession& s, const CommandInput& in);
void frames(ConsoleSession& s, const CommandInput& in);
void wait(ConsoleSession& s, const CommandInput& in);
void waitGame(ConsoleSession& s, const CommandInput& in);
void call(ConsoleSession& s, const CommandInput& in);
void setPref(ConsoleSession& s, const CommandInput& in);
void deletePref(ConsoleSession& s, const CommandInput& in);
void ads(ConsoleSession& s, const CommandInput& in);
void lifecycle(ConsoleSession& s, const CommandInput& in);
void screenshot(ConsoleSession& s, const CommandInput& in);

// Recording the session and replaying one (commands_replay.cpp).
void record(ConsoleSession& s, const CommandInput& in);
void replay(ConsoleSession& s, const CommandInput& in);

// Input as a person gives it (commands_input.cpp).
void click(ConsoleSession& s, const CommandInput& in);
void buttonDown(ConsoleSession& s, const CommandInput& in);
void buttonUp(ConsoleSession& s, const CommandInput& in);
void toggle(ConsoleSession& s, const CommandInput& in);
void slider(ConsoleSession& s, const CommandInput& in);
void key(ConsoleSession& s, const CommandInput& in);
void axis(ConsoleSession& s, const CommandInput& in);
void drive(ConsoleSession& s, const CommandInput& in);
void move(ConsoleSession& s, const CommandInput& in);
void moveTo(ConsoleSession& s, const CommandInput& in);
void tap(ConsoleSession& s, const CommandInput& in);
void closeAd(ConsoleSession& s, const CommandInput& in);
void answerConsent(ConsoleSession& s, const CommandInput& in);

// Reading the game (commands_checks.cpp).
void printPref(ConsoleSession& s, const CommandInput& in);
void printScene(ConsoleSession& s, const CommandInput& in);
void printTimeScale(ConsoleSession& s, const CommandInput& in);
void printActive(ConsoleSession& s, const CommandInput& in);
void printField(ConsoleSession& s, const CommandInput& in);
void printPosition(ConsoleSession& s, const CommandInput& in);
void printLog(ConsoleSession& s, const CommandInput& in);
void expectPref(ConsoleSession& s, const CommandInput& in);
void expectScene(ConsoleSession& s, const CommandInput& in);
void expectTimeScale(ConsoleSession& s, const CommandInput& in);
void expectActive(ConsoleSession& s, const CommandInput& in);
void expectField(ConsoleSession& s, const CommandInput& in);
void expectLog(ConsoleSession& s, const CommandInput& in);

// What a finger could press now (commands_pressable.cpp).
void printPressable(ConsoleSession& s, const CommandInput& in);

// The simulated ad networks (commands_ads.cpp).
void printAds(ConsoleSession& s, const CommandInput& in);
void expectAds(ConsoleSession& s, const CommandInput& in);

}  // namespace engine::console_commands
