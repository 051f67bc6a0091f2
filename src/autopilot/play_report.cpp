/*
 * Writes the autopilot's lines, flushing after each, and thins a stream of progress values to one
 * line per newly reached tenth, holding back the latest skipped value in case the next jump needs
 * it.
 */
#include "autopilot/play_report.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace game::autopilot {

void PlayReport::stamped(double clock, const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%8.1f s  ", clock);
    mOut << "autoplay: " << stamp << text << '\n' << std::flush;
}

void PlayReport::line(const std::string& text) { stamped(mClock, text); }

void PlayReport::plain(const std::string& text) { mOut << "autoplay: " << text << '\n' << std::flush; }

void PlayReport::progress(double fraction, const std::string& text) {
    if (text == mLast) return;
    mLast = text;
    fraction = std::min(std::max(fraction, 0.0), 1.0);
    // The small addend keeps a fraction a rounding error short of a tenth from falling into the
    // one below.
    const int tenths = static_cast<int>(std::floor(fraction * 10.0 + 1e-9));
    if (tenths <= mTenths) {
        mUnprinted = text;
        mUnprintedValue = fraction;
        mUnprintedClock = mClock;
        return;
    }
    // After 0.32 is printed, 0.38 is held back; if 0.45 follows, the gap of 0.13 is too wide, so
    // 0.38 goes out first under its own earlier time.
    if (!mUnprinted.empty() && fraction - mPrinted > 0.1 && mUnprintedValue > mPrinted) stamped(mUnprintedClock, mUnprinted);
    mUnprinted.clear();
    mTenths = tenths;
    mPrinted = fraction;
    line(text);
}

}  // namespace game::autopilot
