// A drawing read from a temp file, written back by the writer, saved, and
// read again must give the same entities, apart from what the command lines
// cannot carry:
// - blocks: there is no block command, so they are not written;
// - the indicated-point number IPNo: no "hhp" line is written;
// - curve numbers after a plain run (S_EntAll writes no "pl"): 0;
// - the packed colour of a solid whose line colour is not 10: it is whatever
//   solid colour the host holds at that point, and means nothing there;
// - the order: S_EntAllp writes curve lines after every other entity.
// The text kinds of the header (sizes and colours of kinds 1 to 10) are the
// host's, not part of the result, so the second store is given them.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TJGdata.h"
#include "Unicode.h"

namespace JwwGaibu {
namespace {

namespace fs = std::filesystem;

struct Described {
  Integer kind;
  Integer crvNo;  // lines only
  std::string text;
};

class Describer {
 public:
  Describer& operator<<(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr).push_back(' ');
    return *this;
  }
  Describer& operator<<(Integer v) {
    out_ += std::to_string(v);
    out_.push_back(' ');
    return *this;
  }
  Describer& operator<<(const std::u16string& s) {
    out_.push_back('[');
    MyFunc::Utf16ToUtf8(s, out_);
    out_ += "] ";
    return *this;
  }
  Describer& operator<<(const char* s) {
    out_ += s;
    return *this;
  }
  // The indicated-point number is left out: it cannot be written.
  Describer& operator<<(const TJwwEntAttr& a) {
    return *this << "{" << a.LGrp << a.Lay << a.Col << a.Ltp << a.Wid << a.Attr << "} ";
  }
  std::string str() const { return out_; }

 private:
  std::string out_;
};

std::vector<Described> Describe(const TJGdata& g) {
  std::vector<Described> all;
  for (Integer p = 0; p < g.EntN; ++p) {
    const TJwwEntNo e = g.EntNo[static_cast<std::size_t>(p)];
    const auto i = static_cast<std::size_t>(e.no);
    Describer d;
    Integer crv = 0;
    auto solidColour = [&d](const TJwwEntAttr& a, Integer color) {
      if (a.Col == 10) d << "rgb" << color;
    };
    switch (e.yn) {
      case kLine: {
        const auto& x = g.EntLine[i];
        crv = x.CrvNo;
        d << x.att << x.x1 << x.y1 << x.x2 << x.y2;
        break;
      }
      case kCircle: {
        const auto& x = g.EntCirc[i];
        d << x.att << x.cx << x.cy << x.cr;
        break;
      }
      case kArc: {
        const auto& x = g.EntArc[i];
        d << x.att << x.cx << x.cy << x.cr << x.sa << x.ea << x.he << x.ka;
        break;
      }
      case kText: {
        const auto& x = g.EntText[i];
        d << x.att << x.no << x.cc << x.cn << x.mw << x.mh << x.md << x.x1 << x.y1 << x.x2 << x.y2
          << x.fo << x.st;
        break;
      }
      case kPoint: {
        const auto& x = g.EntPnt[i];
        d << x.att << x.px << x.py;
        break;
      }
      case kMark: {
        const auto& x = g.EntMark[i];
        d << x.att << x.px << x.py << x.bai << x.ang << x.cod;
        break;
      }
      case kDim: {
        const auto& x = g.EntDim[i];
        const auto& t = x.txt;
        d << x.att << "line" << x.lin.att << x.lin.CrvNo << x.lin.x1 << x.lin.y1 << x.lin.x2
          << x.lin.y2 << "text" << t.att << t.no << t.cc << t.cn << t.mw << t.mh << t.md << t.x1
          << t.y1 << t.x2 << t.y2 << t.fo << t.st;
        break;
      }
      case kBlock:
        continue;
      case kSolid2: {
        const auto& x = g.EntSld2[i];
        d << x.att << x.x1 << x.y1 << x.x2 << x.y2;
        solidColour(x.att, x.Color);
        break;
      }
      case kSolid3: {
        const auto& x = g.EntSld3[i];
        d << x.att << x.x1 << x.y1 << x.x2 << x.y2 << x.x3 << x.y3;
        solidColour(x.att, x.Color);
        break;
      }
      case kSolid4: {
        const auto& x = g.EntSld4[i];
        d << x.att << x.x1 << x.y1 << x.x2 << x.y2 << x.x3 << x.y3 << x.x4 << x.y4;
        solidColour(x.att, x.Color);
        break;
      }
      case kSolidC:
      case kSolidE: {
        const auto& x = e.yn == kSolidC ? g.EntSldC[i] : g.EntSldE[i];
        d << x.att << x.cx << x.cy << x.cr << x.he << x.ka << x.sa << x.da << x.fl;
        solidColour(x.att, x.Color);
        break;
      }
      case kSolidO:
      case kSolidG: {
        const auto& x = e.yn == kSolidO ? g.EntSldO[i] : g.EntSldG[i];
        d << x.att << x.cx << x.cy << x.cr << x.he << x.ka << x.sa << x.da << x.ri;
        solidColour(x.att, x.Color);
        break;
      }
      default:
        continue;
    }
    all.push_back(Described{e.yn, crv, d.str()});
  }
  return all;
}

std::vector<std::string> Texts(const std::vector<Described>& v, bool withCurves) {
  std::vector<std::string> out;
  for (const Described& d : v) {
    out.push_back(std::to_string(d.kind) + ": " + d.text +
                  (withCurves ? " crv " + std::to_string(d.crvNo) : std::string()));
  }
  return out;
}

// What S_EntAllp gives back: every entity but curve lines in stored order,
// then the curve lines curve by curve.
std::vector<Described> CurvesLast(std::vector<Described> v) {
  std::stable_partition(v.begin(), v.end(), [](const Described& d) { return d.crvNo <= 0; });
  std::stable_sort(v.begin(), v.end(), [](const Described& a, const Described& b) {
    return std::max(a.crvNo, 0) < std::max(b.crvNo, 0);
  });
  return v;
}

class WriterRoundTrip : public ::testing::TestWithParam<std::tuple<bool, bool>> {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("q734_writer_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_P(WriterRoundTrip, EntitiesSurvive) {
  const auto [grouped, utf8] = GetParam();
  const fs::path fixture = fs::path(Q734_SOURCE_DIR) / "tests/fixtures/writer/all_kinds.txt";
  TJGdata source;
  ASSERT_TRUE(source.OpenTempFile(fixture.u16string()));
  ASSERT_TRUE(source.MojiCode);
  // The fixture holds every kind, and curves.
  for (Integer kind = kLine; kind <= kSolidG; ++kind) {
    EXPECT_TRUE(std::any_of(source.EntNo.begin(), source.EntNo.begin() + source.EntN,
                            [kind](const TJwwEntNo& e) { return e.yn == kind; }))
        << "kind " << kind;
  }

  source.S_Init();
  source.MojiCode = utf8;
  grouped ? source.S_EntAllp() : source.S_EntAll();
  const fs::path result = dir_ / "JWC_TEMP.TXT";
  ASSERT_TRUE(source.SaveTempFile(result.u16string()));

  TJGdata back;
  back.Mojisyu = source.Mojisyu;
  ASSERT_TRUE(back.OpenTempFile(result.u16string()));
  EXPECT_EQ(back.MojiCode, utf8);
  EXPECT_EQ(back.Zusun, source.Zusun);

  std::vector<Described> expected = Describe(source);
  if (grouped) {
    expected = CurvesLast(expected);
  } else {
    for (Described& d : expected) d.crvNo = 0;
  }
  EXPECT_EQ(Texts(Describe(back), true), Texts(expected, true));
  EXPECT_EQ(back.EntBlkN, 0);
}

INSTANTIATE_TEST_SUITE_P(Writer, WriterRoundTrip,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param) ? "Grouped" : "Plain") +
                                  (std::get<1>(p.param) ? "Utf8" : "Ansi");
                         });

}  // namespace
}  // namespace JwwGaibu
