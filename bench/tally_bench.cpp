// q734-bench: times reading a JWC_TEMP.TXT and tallying it.
//
//   q734-bench [--runs K] [--breakdown] [--fittings] FILE
//
// Each run reads FILE into a fresh store with OpenTempFile and then runs
// the tally with the default choices; the two are timed apart. Prints the
// medians over K runs (default 5) and the process's peak memory, one
// "name value" pair per line so that scripts can pick them up.
//
// With --breakdown (page 7) or --fittings (page 8, runs and fittings), or
// both, each run also tallies the same store with those pages filled and
// laid out, the two tallies in turns (which goes first alternates from run
// to run), and prints that time and the median of the runs' ratios of the
// two.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Breakdown.h"
#include "CalcTotals.h"
#include "PeakMemory.h"
#include "TJGdata.h"
#include "Unicode.h"
#include "fittings/FittingsOnRequest.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

int Usage() {
  std::fprintf(stderr, "Usage: q734-bench [--runs K] [--breakdown] [--fittings] FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  bool breakdown = false;
  bool fittings = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      const std::string_view v = argv[++i];
      if (std::from_chars(v.data(), v.data() + v.size(), runs).ptr != v.data() + v.size() ||
          runs < 1) {
        return Usage();
      }
    } else if (a == "--breakdown") {
      breakdown = true;
    } else if (a == "--fittings") {
      fittings = true;
    } else if (file.empty() && !a.empty() && a[0] != '-') {
      file = a;
    } else {
      return Usage();
    }
  }
  if (file.empty()) return Usage();

  std::u16string name;
  if (!MyFunc::Utf8ToUtf16(file, name)) return Usage();
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    std::fprintf(stderr, "q734-bench: cannot open %s\n", file.c_str());
    return 1;
  }
  const double bytes = static_cast<double>(in.tellg());
  in.close();

  std::vector<double> readTimes, tallyTimes, breakdownTimes, ratios;
  long long entities = 0;
  std::size_t breakdownRows = 0, fittingRows = 0, marks = 0;
  std::u16string label1;
  for (int r = 0; r < runs; ++r) {
    JwwGaibu::TJGdata JG;
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = JG.OpenTempFile(name);
    const auto t1 = std::chrono::steady_clock::now();
    // A failed read is fast and leaves an empty store: timing it would
    // report a drawing that was never read.
    if (!ok) {
      std::fprintf(stderr, "q734-bench: cannot read %s\n", file.c_str());
      return 1;
    }
    tally::ResultPages pages;
    const auto plainTally = [&] {
      const auto t2 = std::chrono::steady_clock::now();
      tally::CalcTotals(JG, {}, pages);
      return Seconds(std::chrono::steady_clock::now() - t2);
    };
    const auto breakdownTally = [&] {
      tally::ResultPages withPages;
      tally::Breakdown b;
      tally::FittingsOnRequest f;
      const auto t2 = std::chrono::steady_clock::now();
      tally::CalcTotals(JG, {}, withPages, {}, breakdown ? &b : nullptr, fittings ? &f : nullptr);
      // Page 8 as its tab would ask for it, with the marks the drawn table
      // would take.
      if (fittings) f.WorkOut(JG, withPages, true);
      // The pages as the window shows them, their heading rows not counted.
      breakdownRows = static_cast<std::size_t>(withPages.SG6.RowCount() - 1);
      fittingRows = static_cast<std::size_t>(withPages.SG7.RowCount() - 1);
      marks = withPages.SG7Marks.size();
      return Seconds(std::chrono::steady_clock::now() - t2);
    };
    readTimes.push_back(Seconds(t1 - t0));
    if (!breakdown && !fittings) {
      tallyTimes.push_back(plainTally());
    } else {
      double plain = 0, full = 0;
      if (r % 2 == 0) {
        plain = plainTally();
        full = breakdownTally();
      } else {
        full = breakdownTally();
        plain = plainTally();
      }
      tallyTimes.push_back(plain);
      breakdownTimes.push_back(full);
      ratios.push_back(full / plain);
    }
    entities = JG.EntN;
    label1 = pages.Label1;
  }

  const double read = Median(readTimes), tallied = Median(tallyTimes);
  std::string total;
  MyFunc::Utf16ToUtf8(label1, total);
  std::printf("file %s\n", file.c_str());
  std::printf("runs %d\n", runs);
  std::printf("entities %lld\n", entities);
  std::printf("megabytes %.3f\n", bytes / 1e6);
  std::printf("read_seconds %.6f\n", read);
  std::printf("read_mb_per_s %.1f\n", bytes / 1e6 / read);
  std::printf("tally_seconds %.6f\n", tallied);
  std::printf("tally_entities_per_s %.0f\n", static_cast<double>(entities) / tallied);
  if (breakdown || fittings) {
    std::printf("pages %s\n", breakdown && fittings ? "7,8" : breakdown ? "7" : "8");
    std::printf("tally_breakdown_seconds %.6f\n", Median(breakdownTimes));
    std::printf("breakdown_ratio %.3f\n", Median(ratios));
  }
  if (breakdown) std::printf("breakdown_rows %zu\n", breakdownRows);
  if (fittings) {
    std::printf("fitting_rows %zu\n", fittingRows);
    std::printf("fitting_marks %zu\n", marks);
  }
  std::printf("peak_mb %.1f\n", static_cast<double>(bench::PeakResidentBytes()) / 1e6);
  // The result proves the work was done (and lets runs be compared).
  std::printf("label1 %s\n", total.c_str());
  return 0;
}
