#include "Utilities/JsonCoding.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

// The kinds of text a stored profile holds: most go over in one piece, a few need escaping.
QString sampleText(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("/usr/share/applications/editor.desktop");
    case 1: return QStringLiteral("Botón extra 4 · Captura de Área");
    case 2: return QStringLiteral("Say \"hi\" to the editor");
    default: return QStringLiteral("Atrás 🖱️ con ⌘⇧");
    }
}

// 1000 texts of one kind in an array, the way the profile list writes its labels and paths.
void BM_WriteTexts(benchmark::State& state)
{
    const QString text = sampleText(static_cast<int>(state.range(0)));
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        JsonWriter writer;
        writer.beginArray();
        for (int i = 0; i < 1000; ++i)
            writer.value(text);
        writer.endArray();
        QByteArray bytes = writer.take();
        benchmark::DoNotOptimize(bytes.constData());
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
}
BENCHMARK(BM_WriteTexts)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
