// Speed of the required-reason API search over a large binary text: all
// criteria symbols in one pass, against one substring search per symbol.

#include "QuorvaneCore/Infrastructure/MultiPatternMatcher.hpp"
#include "QuorvaneCore/Criteria/PolicyLoader.hpp"
#include "QuorvaneCore/Criteria/SensitiveAPIScanner.hpp"
#include "QuorvaneCore/Infrastructure/FileSystem.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using quorvane::MultiPatternMatcher;
using quorvane::PolicyLoader;
using quorvane::SensitiveAPIScanner;

// Symbol-table-like lines ("_OBJC_CLASS_$_Name", selectors, C names) that
// never contain a criteria symbol, so that every pattern is searched to the
// end of the text (the worst case).
const std::string& syntheticText(std::size_t megabytes)
{
    static std::map<std::size_t, std::string> cache;
    auto& text = cache[megabytes];
    if (!text.empty()) {
        return text;
    }
    std::mt19937 random(7);
    static const char* const parts[] = {"_OBJC_CLASS_$_", "_$s", "Kit", "View", "Controller", "Manager", "Store",
                                        "Cell", "Layout", "Request", "Response", "Cache", "Queue", "Image",
                                        "init", "with", "Frame", "Data", "Node", "Map", "_swift_", "Ref"};
    text.reserve(megabytes << 20);
    while (text.size() < (megabytes << 20)) {
        const int pieces = 2 + static_cast<int>(random() % 4);
        for (int i = 0; i < pieces; ++i) {
            text += parts[random() % std::size(parts)];
        }
        text += std::to_string(random() % 1000);
        text += '\n';
    }
    return text;
}

std::vector<std::string> criteriaSymbols()
{
    return SensitiveAPIScanner::textSymbols(PolicyLoader::builtInSensitiveAPIs());
}

// More symbols than the criteria hold, to show that the pass does not slow
// down with the number of symbols.
std::vector<std::string> manySymbols(std::size_t count)
{
    std::vector<std::string> symbols = criteriaSymbols();
    for (std::size_t i = 0; symbols.size() < count; ++i) {
        symbols.push_back("NSPrivacyProbe" + std::to_string(i) + "Symbol");
    }
    return symbols;
}

void report(benchmark::State& state, std::size_t bytes, std::size_t symbols)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    // Symbols searched through the whole text per second, and the same
    // scaled by the text length (symbol-bytes covered per second).
    state.counters["symbols/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * symbols), benchmark::Counter::kIsRate);
    state.counters["symbol_bytes/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(symbols) * static_cast<double>(bytes),
        benchmark::Counter::kIsRate);
    state.counters["symbols"] = static_cast<double>(symbols);
}

void OnePassAllSymbols(benchmark::State& state)
{
    const std::string& text = syntheticText(static_cast<std::size_t>(state.range(0)));
    const auto symbols = manySymbols(static_cast<std::size_t>(state.range(1)));
    const MultiPatternMatcher matcher(symbols);
    for (auto _ : state) {
        benchmark::DoNotOptimize(matcher.findAll(text));
    }
    report(state, text.size(), symbols.size());
}
BENCHMARK(OnePassAllSymbols)
    ->Args({64, 0})
    ->Args({64, 400})
    ->Args({64, 4000})
    ->Unit(benchmark::kMillisecond);

void OneSearchPerSymbol(benchmark::State& state)
{
    const std::string& text = syntheticText(static_cast<std::size_t>(state.range(0)));
    const auto symbols = manySymbols(static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        std::size_t found = 0;
        for (const auto& symbol : symbols) {
            found += text.find(symbol) != std::string::npos ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    report(state, text.size(), symbols.size());
}
BENCHMARK(OneSearchPerSymbol)->Args({64, 0})->Unit(benchmark::kMillisecond);

// The whole scanner on one binary whose text the caller hands in, as the
// scan pipeline does for the main executable.
void ScannerWithGivenText(benchmark::State& state)
{
    static auto folder = quorvane::fs::TemporaryDirectory::create("quorvane-bench-");
    const auto binary = folder->path() / "App";
    (void)quorvane::fs::writeAtomically(binary, std::string("\xCF\xFA\xED\xFE", 4) + std::string(60, '\0'));
    SensitiveAPIScanner::BinaryTexts texts;
    texts[binary] = syntheticText(static_cast<std::size_t>(state.range(0)));
    const SensitiveAPIScanner scanner(SensitiveAPIScanner::requiredReasonCategoryFilter(
        PolicyLoader::builtInSensitiveAPIs()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(scanner.scan(folder->path(), texts));
    }
    report(state, texts[binary].size(), criteriaSymbols().size());
}
BENCHMARK(ScannerWithGivenText)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
