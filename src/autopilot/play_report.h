#pragma once
// The autopilot's running commentary: one line per milestone and per tenth of the field's progress,
// each stamped with the game time since the level started.
#include <iosfwd>
#include <string>

namespace game::autopilot {

class PlayReport {
public:
    explicit PlayReport(std::ostream& out) : mOut(out) {}

    void setClock(double seconds) { mClock = seconds; }
    double clock() const { return mClock; }

    // "autoplay:   12.3 s  text"
    void line(const std::string& text);
    // A line without the time stamp (the start and the outcome).
    void plain(const std::string& text);
    // Reports a progress value (`fraction`, 0 to 1, described by `text`): the first one, then each
    // time it passes another tenth, together with the last value before that when the gap from the
    // last printed one would be more than a tenth (no two printed values are more than a tenth apart
    // unless a single step was larger).
    void progress(double fraction, const std::string& text);

private:
    void stamped(double clock, const std::string& text);

    std::ostream& mOut;
    double mClock = 0.0;
    int mTenths = -1;
    double mPrinted = 0.0;   // the last printed value
    std::string mLast;       // the text of the last value seen
    std::string mUnprinted;  // the last value seen and not printed, with its value and time
    double mUnprintedValue = 0.0;
    double mUnprintedClock = 0.0;
};

}  // namespace game::autopilot
