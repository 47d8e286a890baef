// One packet heard by UI-View32 as it reaches Bremora through the bridge: the ITEM
// message is cut out of the stream, its line ends checked and its text handed on. The
// link alone, and the whole road through the monitor decoder to the counters.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "allocation_counter.h"
#include "core/app/main_form.h"
#include "core/links/uiview32_bridge_link.h"
#include "null_connection.h"
#include "null_main_view.h"
#include "support/bridge_frame.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

constexpr auto& frame = testing::bridgeFrameBytes;

using bench::NullView;

using bench::OpenBridge;
using NullAgw = bench::NullTransport;

// Hands each item to the main form when there is one.
class ItemSink : public UiView32BridgeEvents {
  public:
    void uiView32TextChanged(const std::string& text) override {
        if (form != nullptr)
            form->uiView32Source().textChanged(text);
    }
    void uiView32IsClosing() override {}
    void showMessageBox(const std::string&) override {}
    void setStatus(const std::string&) override {}

    MainForm* form = nullptr;
};

const std::string kItem = frame('T',
                                "12:00:20 G4ABC-7>APRS,N0DIG-2*,WIDE2-1 Port=1\r\n"
                                "!5241.00N/00230.00W-Demo station 42\r\n");

void measure(benchmark::State& state, MainForm* form) {
    Settings settings;
    OpenBridge transport;
    ItemSink sink;
    sink.form = form;
    UiView32BridgeLink link(transport, sink, [&settings]() -> const Settings& { return settings; });
    link.startUIView32Link();
    link.transportConnected();
    link.transportDataArrived(bridgeHello(kBridgeVersion) + kItem);
    const long long before = bench::allocationCount();
    for (auto _ : state)
        link.transportDataArrived(kItem);
    state.counters["allocs/packet"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_BridgeItemLinkOnly(benchmark::State& state) {
    measure(state, nullptr);
}
BENCHMARK(BM_BridgeItemLinkOnly);

void BM_BridgeItemWholePath(benchmark::State& state) {
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 20}};
    NullView view;
    NullAgw agw;
    MainForm form(std::filesystem::temp_directory_path(), clock, view, agw);
    measure(state, &form);
}
BENCHMARK(BM_BridgeItemWholePath);

}  // namespace
}  // namespace bremora
