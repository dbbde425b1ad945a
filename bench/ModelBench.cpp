// Stored-value codec and money-for-time throughput.
#include <benchmark/benchmark.h>

#include "Codec.h"
#include "TimeFormatting.h"

namespace {

void BM_EncodeDecodeValue(benchmark::State& state) {
    // The text ends with two bytes above 0x7F, so each round also carries non-ASCII bytes through
    // the encoder and the decoder.
    const std::string text = "Attendance on client at Court, 10:30 - discussing the hearing \xC3\xA9";
    for (auto _ : state) {
        const std::string stored = qx3::XMLEncodeValue(text);
        benchmark::DoNotOptimize(qx3::XMLDecodeValue(stored));
    }
}
BENCHMARK(BM_EncodeDecodeValue);

void BM_TimeToMoney(benchmark::State& state) {
    // The rate is parsed once, outside the loop, so only the conversion of the time is measured.
    const qx3::Money rate = *qx3::ParseMoney("45.35");
    for (auto _ : state)
        benchmark::DoNotOptimize(qx3::TimeToMoney("01:37", rate));
}
BENCHMARK(BM_TimeToMoney);

} // namespace
