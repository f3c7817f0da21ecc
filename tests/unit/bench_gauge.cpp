// The cost of one tick's drawing of the time gauge: the gauge for the new tick count, then the
// score over it, as the game clock does on every tick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "scratch.h"
#include "toolkit/headless/widgetset.h"
#include "unit1/unit1.h"

namespace {

// A scratch working folder for the data folder that creating the window makes.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(std::filesystem::current_path()) {
    path_ = MakeScratchFolder("velmira-bench-");
    if (path_.empty()) throw std::runtime_error("no scratch folder");
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path previous_, path_;
};

void GaugeUpdate(benchmark::State& state) {
  ScratchFolder scratch;
  ResetProgramState();
  auto app = std::make_unique<TApplication>(std::make_unique<HeadlessWidgetSet>());
  app->SetTitle("Velmira");
  app->Initialize();
  app->CreateForm(Form1, "TForm1");
  app->Run();
  score = 37;
  for (auto _ : state) {
    temps = temps % 100 + 1;
    Form1->gaugeProgress(temps);
    Form1->lescore(score);
    benchmark::DoNotOptimize(Form1->gauge->Canvas().Pixel(57, 231));
  }
  app.reset();
  Form1 = nullptr;
}
BENCHMARK(GaugeUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
