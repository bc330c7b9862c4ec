#pragma once
// The times of a benchmark's iterations, kept to report their median beside the mean that the
// benchmark library gives.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

class Samples {
public:
    void Add(benchmark::State& state, double seconds) {
        state.SetIterationTime(seconds);
        seconds_.push_back(seconds);
    }
    void Report(benchmark::State& state) {
        if (seconds_.empty()) return;
        std::sort(seconds_.begin(), seconds_.end());
        state.counters["median_ms"] = seconds_[seconds_.size() / 2] * 1000;
    }

private:
    std::vector<double> seconds_;
};
