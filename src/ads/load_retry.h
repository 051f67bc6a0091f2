#pragma once
// The growing delay before a failed ad load is tried again, as ad networks ask of their apps: 2 s,
// then twice as long after each failure in a row, at most 64 s; a load that succeeds starts again
// from 2 s. A network error at start so never removes a format for the whole session, nor turns
// into a stream of requests while the network stays down.
namespace game {

class LoadRetry {
public:
    static constexpr double kFirstDelaySeconds = 2.0;
    static constexpr double kLongestDelaySeconds = 64.0;

    // The delay before the next try; the one after it is twice as long (up to the longest).
    double nextDelay() {
        const double delay = mDelay;
        mDelay = mDelay * 2.0 < kLongestDelaySeconds ? mDelay * 2.0 : kLongestDelaySeconds;
        return delay;
    }
    void succeeded() { mDelay = kFirstDelaySeconds; }

private:
    double mDelay = kFirstDelaySeconds;
};

}  // namespace game
