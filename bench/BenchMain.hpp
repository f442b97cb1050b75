#pragma once
// The program's main for a benchmark file: runs the benchmarks as usual and exits 1
// when any of them reported an error, so a run on content that did not load fails
// instead of passing for a figure. Include it in exactly one file of a program.

#include <benchmark/benchmark.h>

#include <vector>

namespace zt::bench {

class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) errors += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
    int errors = 0;
};

}  // namespace zt::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zt::bench::ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.errors > 0 ? 1 : 0;
}
