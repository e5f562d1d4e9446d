// Page 9's quantities: drawn rows with the records they make, then on
// random rows the counts of each kind against page 8's and the pipe
// against the rows' lengths.
#include "SizeQuantities.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "RunGraphs.h"
#include "Unicode.h"

namespace tally {
namespace {

using test::RowBuilder;

// The sizes the rows' labels name, by number.
std::vector<PipeSize> Sizes() {
  // The position of a label here is its SizeId, so the k constants below must keep the same order.
  // A label added in the middle would shift the later ones and change what each case draws.
  std::vector<PipeSize> sizes;
  for (const char16_t* label :
       {u"15A", u"20A", u"25A", u"VP50", u"VP40", u"SGP 25A", u"φ25", u"φ20", u"VP25"}) {
    // Each label has to read as exactly one size, because the optional is dereferenced without a
    // check.
    sizes.push_back(*ReadSizeLabel(label));
  }
  return sizes;
}
constexpr SizeId k15 = 0, k20 = 1, k25 = 2, kVp50 = 3, kVp40 = 4, kSgp25 = 5, kPhi25 = 6,
                 kPhi20 = 7, kVp25 = 8;

// A record as one line, 品名 管種 口径 数量 単位 parted by "|".
std::vector<std::string> Lines(const std::vector<SizeRecord>& records) {
  std::vector<std::string> lines;
  for (const SizeRecord& r : records) {
    // std::to_string writes a double with six decimals, so 1500 mm is expected as "1500.000000",
    // and a difference below that precision would not show here.
    lines.push_back(MyFunc::ToUtf8(r.item) + "|" + MyFunc::ToUtf8(r.material) + "|" +
                    MyFunc::ToUtf8(r.caliber) + "|" + std::to_string(r.quantity) + "|" +
                    MyFunc::ToUtf8(r.unit));
  }
  return lines;
}

std::vector<std::string> RecordsOf(const RunGraph& g) {
  const std::vector<PipeSize> sizes = Sizes();
  // FlowSizes runs first and hands over one size per item, so the expected records also depend on
  // sizes passed on to unlabelled items.
  return Lines(RowSizeRecords(sizes, g, FlowSizes(g), u"mm"));
}

// Only the records of one item, for cases about that item.
std::vector<std::string> Only(const std::string& item, const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& l : lines) {
    // The parting "|" makes the whole item name match, not just the start of a longer one.
    if (l.starts_with(item + "|")) kept.push_back(l);
  }
  return kept;
}

TEST(RowSizeRecords, NamesEachItemBySize) {
  struct Case {
    const char* what;
    // When this is empty the whole list is compared, order included; otherwise pipe and other
    // items the drawing also yields are ignored.
    std::string item;  // the records looked at; all when empty
    std::function<void(RowBuilder&)> draw;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"a main carried through its reducing tee, in the page's order",
       "",
       [](RowBuilder& r) {
         // The unsized 500 lies straight across the tee from the 25A main and takes its size, so
         // 25A pipe is 1000 + 500 = 1500 and two of the three ends are 25A.
         r.Item(k25, 1000), r.Item(kNoSize, 500), r.Item(k20, 300);
         r.Node({{0, 180}, {1, 0}, {2, 90}});
         r.Node({{0, 0}}), r.Node({{1, 180}}), r.Node({{2, 270}});
       },
       {"管||20A|300.000000|mm", "管||25A|1500.000000|mm", "チーズ||25×20A|1.000000|個",
        "端||20A|1.000000|個", "端||25A|2.000000|個"}},
      {"a tee of one size",
       "チーズ",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(k20), r.Item(k20);
         r.Node({{0, 180}, {1, 0}, {2, 90}});
       },
       {"チーズ||20A|1.000000|個"}},
      {"a tee whose branch is larger than its run",
       "チーズ",
       [](RowBuilder& r) {
         // The run is named before the branch even when it is smaller, so this is 20×25A and not
         // 25×20A.
         r.Item(k20), r.Item(), r.Item(k25);
         r.Node({{0, 180}, {1, 0}, {2, 90}});
       },
       {"チーズ||20×25A|1.000000|個"}},
      {"a tee whose run has two sizes: run, run, branch",
       "チーズ",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(k25), r.Item(k15);
         r.Node({{0, 180}, {1, 0}, {2, 90}});
       },
       {"チーズ||25×20×15A|1.000000|個"}},
      {"a tee without a straight run: the largest and the next",
       "チーズ",
       [](RowBuilder& r) {
         // With 120° between the items no two make a run. From 15, 25 and 20 the 15 is dropped;
         // from 25, 25 and 20 the repeated 25 counts once. Both give 25×20A and add up in one
         // record.
         r.Item(k15), r.Item(k25), r.Item(k20), r.Item(k25), r.Item(k25), r.Item(k20);
         r.Node({{0, 90}, {1, 210}, {2, 330}});
         r.Node({{3, 90}, {4, 210}, {5, 330}});
       },
       {"チーズ||25×20A|2.000000|個"}},
      {"a tee with an unsized branch, and the sized one before it",
       "チーズ",
       [](RowBuilder& r) {
         // A size does not pass from the run into the branch, and one unsized branch makes the
         // whole first tee 口径不明. Its record comes last although it is drawn first.
         r.Item(k25), r.Item(), r.Item(), r.Item(k25), r.Item(k25), r.Item(k25);
         r.Node({{0, 180}, {1, 0}, {2, 90}});
         r.Node({{3, 180}, {4, 0}, {5, 90}});
       },
       {"チーズ||25A|1.000000|個", "チーズ||口径不明|1.000000|個"}},
      {"bends by the sizes on both sides, smallest first",
       "",
       [](RowBuilder& r) {
         // The angle between the two items decides the kind: 180 to 90 is a right angle, 270 to
         // 135 leaves 135° and so turns by 45°, and 315 to 200 leaves 115°, which is neither.
         r.Item(k25, 2), r.Item(k20, 3), r.Item(k20, 4);
         r.Node({{0, 180}, {1, 90}});
         r.Node({{1, 270}, {2, 135}});
         r.Node({{2, 315}, {0, 200}});
       },
       {"管||20A|7.000000|mm", "管||25A|2.000000|mm", "エルボ90°||25×20A|1.000000|個",
        "エルボ45°||20A|1.000000|個", "曲がり他||25×20A|1.000000|個"}},
      {"a reducer between two sizes, nothing for a straight joint of one or with an unsized side",
       "",
       [](RowBuilder& r) {
         // The conflicting item keeps its 5 mm as 口径不明 even though it joins a 20A item, so no size
         // flows into it. Only the 25 to 20 joint gives a reducer.
         r.Item(k25, 2), r.Item(k20, 3), r.Item(k20, 4), r.Item(kConflictingSizes, 5);
         r.Node({{0, 0}, {1, 180}});
         r.Node({{1, 0}, {2, 180}});
         r.Node({{2, 0}, {3, 180}});
       },
       {"管||20A|7.000000|mm", "管||25A|2.000000|mm", "管||口径不明|5.000000|mm",
        "レジューサ||25×20A|1.000000|個"}},
      {"a cross and a junction: their sizes that differ, largest first",
       "",
       [](RowBuilder& r) {
         // Zero lengths still give a pipe record for each size. The junction joins 15, 20, 25, 20
         // and 15, and each size is named once.
         for (const SizeId s : {k20, k20, k25, k25, k15, k20, k25, k20, k15}) r.Item(s, 0);
         r.Node({{0, 0}, {1, 180}, {2, 90}, {3, 270}});
         r.Node({{4, 0}, {5, 72}, {6, 144}, {7, 216}, {8, 288}});
       },
       {"管||15A|0.000000|mm", "管||20A|0.000000|mm", "管||25A|0.000000|mm",
        "クロス||25×20A|1.000000|個", "多分岐||25×20×15A|1.000000|個"}},
      {"arcs by their own size, connections and ends by their item's, 口径不明 last",
       "",
       [](RowBuilder& r) {
         // No node joins the unsized arc to a sized item, so it stays 口径不明 in its pipe, arc and
         // connection records.
         r.Item(kNoSize, 1, true), r.Item(k25, 1, true), r.Item(k20, 1);
         r.Node({{0, 0}}, NodeKind::Connection), r.Node({{1, 0}}, NodeKind::Connection);
         r.Node({{2, 0}}), r.Node({{1, 90}});
       },
       {"管||20A|1.000000|mm", "管||25A|1.000000|mm", "管||口径不明|1.000000|mm",
        "円弧||25A|1.000000|個", "円弧||口径不明|1.000000|個", "接続||25A|1.000000|個",
        "接続||口径不明|1.000000|個", "端||20A|1.000000|個", "端||25A|1.000000|個"}},
      {"a material's sizes bare, φ sizes each with its sign",
       "レジューサ",
       [](RowBuilder& r) {
         r.Item(kVp50), r.Item(kVp40), r.Item(kPhi25), r.Item(kPhi20);
         r.Node({{0, 0}, {1, 180}}), r.Node({{2, 0}, {3, 180}});
       },
       {"レジューサ||φ25×φ20|1.000000|個", "レジューサ|VP|50×40|1.000000|個"}},
      {"a steel material's sizes with A; the materials of an adapter in the order of its sizes",
       "エルボ90°",
       [](RowBuilder& r) {
         // The A is written once, after the last size. VP40 with SGP25 gives VP×SGP and 40×25A,
         // materials following the larger size first; an item without a material adds none to the
         // name.
         r.Item(kSgp25), r.Item(k20), r.Item(kVp40), r.Item(kSgp25), r.Item(kVp25), r.Item(k20);
         r.Node({{0, 0}, {1, 90}}), r.Node({{2, 0}, {3, 90}}), r.Node({{4, 0}, {5, 90}});
       },
       {"エルボ90°|SGP|25×20A|1.000000|個", "エルボ90°|VP|25×20A|1.000000|個",
        "エルボ90°|VP×SGP|40×25A|1.000000|個"}},
  };
  for (const Case& c : cases) {
    RowBuilder r;
    c.draw(r);
    const std::vector<std::string> records = RecordsOf(r.Graph());
    EXPECT_EQ(c.item.empty() ? records : Only(c.item, records), c.records) << c.what;
  }
}

TEST(RowSizeRecords, RefusesSizesThatDoNotFitTheRow) {
  RowBuilder r;
  r.Item(k20), r.Item();
  r.Node({{0, 0}, {1, 180}});
  const std::vector<PipeSize> sizes = Sizes();
  // One size too few, one too many, the first id past the table, and the conflict mark for an item
  // drawn without a size.
  const std::vector<std::vector<SizeId>> wrong = {
      {k20}, {k20, k20, k20}, {k20, static_cast<SizeId>(sizes.size())}, {k20, kConflictingSizes}};
  // The same row passes with its own flowed sizes, so the throws below come from the lists alone.
  ASSERT_NO_THROW(RowSizeRecords(sizes, r.Graph(), FlowSizes(r.Graph()), u"mm"));
  for (const auto& flowed : wrong) {
    EXPECT_THROW(RowSizeRecords(sizes, r.Graph(), flowed, u"mm"), std::invalid_argument)
        << flowed.size();
  }
}

TEST(CountSizeQuantities, LeavesOutRowsWithoutASizeAndTotalsThePipeShown) {
  RowBuilder sized, unsized, conflicting;
  // The node joins only the first two items, so 1.5 + 2.25 = 3.75 becomes 20A while the
  // conflicting 4 stays unknown but still counts in the total.
  sized.Item(k20, 1.5), sized.Item(kNoSize, 2.25), sized.Item(kConflictingSizes, 4);
  sized.Node({{0, 0}, {1, 180}});
  unsized.Item(kNoSize, 100);
  conflicting.Item(kConflictingSizes, 1000);
  const std::vector<RunGraph> rows = {unsized.Graph(), sized.Graph(), conflicting.Graph(),
                                      sized.Graph()};
  const std::vector<PipeSize> sizes = Sizes();
  const SizeQuantities q = CountSizeQuantities(sizes, rows, u"m");
  ASSERT_EQ(q.rows.size(), 2u);
  // A kept row is known by its index in the input, not by its place among the kept ones. A row
  // with only a conflicting label is left out like an unlabelled one.
  EXPECT_EQ(q.rows[0].row, 1u);
  EXPECT_EQ(q.rows[1].row, 3u);
  EXPECT_EQ(Lines(q.rows[1].records),
            (std::vector<std::string>{"管||20A|3.750000|m", "管||口径不明|4.000000|m"}));
  EXPECT_EQ(q.pipeTotal, 2 * (1.5 + 2.25 + 4));
}

TEST(RowSizeRecords, CountsAddUpToPageEightsOnRandomRows) {
  const std::vector<PipeSize> sizes = Sizes();
  std::mt19937 rng(9);
  // Looked up with at(), so an item name missing here throws instead of being skipped. Pipe, arcs
  // and reducers are taken out before the lookup.
  const std::map<std::u16string, std::optional<NodeKind>> kindOf = {
      {u"エルボ90°", NodeKind::Bend90},   {u"エルボ45°", NodeKind::Bend45},
      {u"曲がり他", NodeKind::BendOther}, {u"チーズ", NodeKind::Tee},
      {u"クロス", NodeKind::Cross},       {u"多分岐", NodeKind::Junction},
      {u"接続", NodeKind::Connection},    {u"端", NodeKind::End}};
  for (int round = 0; round < 2000; ++round) {
    const RunGraph g = test::RandomRow(rng, static_cast<int>(sizes.size()));
    const std::vector<SizeRecord> records = RowSizeRecords(sizes, g, FlowSizes(g), u"mm");
    std::map<std::optional<NodeKind>, double> pageEight, pageNine;
    double arcs = 0, length = 0, arcsNine = 0, pipeNine = 0;
    for (const RunNode& n : g.nodes) {
      if (n.kind) ++pageEight[n.kind];
    }
    for (const RunItem& i : g.items) arcs += i.arc, length += i.length;
    for (const SizeRecord& r : records) {
      if (r.item == u"管") {
        pipeNine += r.quantity;
      } else if (r.item == u"円弧") {
        arcsNine += r.quantity;
      } else if (r.item != u"レジューサ") {
        pageNine[kindOf.at(r.item)] += r.quantity;
      }
    }
    // Comparing whole maps also catches a kind that only one side has.
    ASSERT_EQ(pageNine, pageEight) << "round " << round;
    ASSERT_EQ(arcsNine, arcs) << "round " << round;
    // One side adds by item and the other by size first, so exact equality needs lengths that add
    // up without rounding.
    ASSERT_EQ(pipeNine, length) << "round " << round;
  }
}

}  // namespace
}  // namespace tally
