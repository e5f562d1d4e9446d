/*
 * Checks the store's base behaviour, on which the builder and the temp file reader rest. Entities
 * live in one array per kind, and EntNo records the drawing order as pairs of kind and index.
 * GrowAppend adds a record and raises its counter, SetEntNo adds the order entry, and SetEntAttr
 * copies the current attributes into the record. Arrays grow in blocks, so a counter and not
 * size() tells how many records are in use. DataInit resets the store apart from the RGB table,
 * while StopJwwGaibu empties just the output list.
 */
#include "TJGdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "TJGdataProbe.h"

namespace JwwGaibu {
namespace {

TEST(TJGdataDefaults, NewStoreHoldsTheDocumentedDefaults) {
  TJGdata g;
  EXPECT_EQ(g.EntN, 0);
  EXPECT_EQ(g.EntLineN + g.EntCircN + g.EntArcN + g.EntTextN + g.EntPntN + g.EntMarkN + g.EntDimN +
                g.EntBlkN + g.EntSld2N + g.EntSld3N + g.EntSld4N + g.EntSldCN + g.EntSldEN +
                g.EntSldON + g.EntSldGN + g.t_MemN + g.t_PLineN,
            0);
  EXPECT_TRUE(g.EntLine.empty());
  EXPECT_TRUE(g.EntNo.empty());
  for (int i = 0; i <= 15; ++i) EXPECT_EQ(g.LGrpScale[i], 1.0) << i;
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.ZumenYsize, 841.0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(g.Mojisyu[k].MjsW, 3.0);
    EXPECT_EQ(g.Mojisyu[k].MjsH, 3.0);
    EXPECT_EQ(g.Mojisyu[k].MjsD, 0.0);
    EXPECT_EQ(g.Mojisyu[k].MjsC, 2);
  }
  EXPECT_EQ(g.RGB[1], 0);
  EXPECT_EQ(g.RGB[356], 0);
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_EQ(g.CurLtp, 1);
  EXPECT_EQ(g.CurWid, 0);
  EXPECT_EQ(g.CurMjs, 1);
  // The current text width starts at 2, although the ten kinds in the table start at 3, so the two
  // must not be set from one value.
  EXPECT_EQ(g.CurMjsW, 2.0);
  EXPECT_EQ(TJGdataProbe::Font(g), u"<ＭＳ ゴシック>");
  EXPECT_EQ(TJGdataProbe::Col(g), 1);
  EXPECT_EQ(TJGdataProbe::Ltp(g), 1);
  EXPECT_TRUE(TJGdataProbe::AllFirstFlags(g));
  ASSERT_EQ(g.IPoints.size(), 100u);
  for (const auto& p : g.IPoints) {
    EXPECT_FALSE(p.flg);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.sta, 0);
  }
  ASSERT_EQ(g.LayName.size(), 256u);
  ASSERT_EQ(g.LayStat.size(), 256u);
  ASSERT_EQ(g.LGrpName.size(), 16u);
  ASSERT_EQ(g.LGrpStat.size(), 16u);
  for (const auto& n : g.LayName) EXPECT_TRUE(n.empty());
  // This is the line that a dimension gets when none was read for it, so it needs a real length:
  // it runs from (0,0) to (1,0).
  EXPECT_EQ(g.EntSunLine.att, (TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(g.EntSunLine.x1, 0.0);
  EXPECT_EQ(g.EntSunLine.x2, 1.0);
  EXPECT_EQ(g.EntSunLine.y2, 0.0);
  EXPECT_FALSE(g.MojiCode);
}

TEST(TJGdataDefaults, DataInitRestoresDefaultsButKeepsRgbTable) {
  TJGdata g;
  // Several kinds of state are changed first: table, sheet size, name, order list, entity array
  // and private colour. A reset that skips one of them is then noticed.
  g.RGB[5] = 0x123456;
  g.ZumenXsize = 5;
  g.LayName[17] = u"壁";
  g.SetEntNo(kLine, 0);
  GrowAppend(g.EntLine, g.EntLineN);
  TJGdataProbe::Col(g) = 7;
  g.DataInit();
  EXPECT_EQ(g.RGB[5], 0x123456);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_TRUE(g.LayName[17].empty());
  EXPECT_EQ(g.EntN, 0);
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_TRUE(g.EntLine.empty());
  EXPECT_EQ(TJGdataProbe::Col(g), 1);
}

TEST(TJGdataGrowth, AllocationGrowsInBlocksOfAThousand) {
  struct Case {
    int count;
    std::size_t allocated;
  };
  // The counts lie on both sides of the block limits: the 1000th record still fits into the first
  // block, and the 1001st brings the size to 2000.
  const Case cases[] = {{1, 1000},    {999, 1000},  {1000, 1000},
                        {1001, 2000}, {2000, 2000}, {2001, 3000}};
  for (const Case& c : cases) {
    std::vector<TJwwEntCircle> a;
    Integer n = 0;
    // GrowAppend returns a reference to the new record, so the value can be set in place. Storing
    // i makes record k hold k, which the checks below use.
    for (int i = 0; i < c.count; ++i) GrowAppend(a, n).cr = i;
    EXPECT_EQ(n, c.count);
    EXPECT_EQ(a.size(), c.allocated) << c.count;
    // earlier entries keep their values across a reallocation
    EXPECT_EQ(a[0].cr, 0.0);
    EXPECT_EQ(a[static_cast<std::size_t>(c.count) - 1].cr, c.count - 1);
  }
}

bool AllBytesZero(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

// The zero-filled arrays take zero bytes for an empty record.
template <class T>
bool EmptyRecordIsZeroBytes() {
  // The storage is aligned for T because an object is built in it. It starts as zeros, so padding
  // bytes that the constructor leaves alone do not disturb the comparison.
  alignas(T) unsigned char storage[sizeof(T)] = {};
  ::new (static_cast<void*>(storage)) T{};
  return AllBytesZero(storage, sizeof(T));
}

// A record type with a default other than zero, such as a scale of 1, would fail here, since
// filling its array with zero bytes would no longer give an empty record. Text, dimension and
// block records contain strings and are not in this list.
TEST(TJGdataGrowth, EmptyRecordsOfTheZeroFilledArraysAreZeroBytes) {
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntNo>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntLine>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntCircle>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntArc>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntPnt>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntMark>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntSld2>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntSld3>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntSld4>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntSldC>());
  EXPECT_TRUE(EmptyRecordIsZeroBytes<TJwwEntSldD>());
}

// New blocks hold empty records, also when the store was filled before and
// emptied again, and across a reallocation.
TEST(TJGdataGrowth, NewBlocksHoldEmptyRecordsAfterDataInit) {
  TJGdata g;
  // The 1500 records take up two blocks and leave non-zero values beyond index 1000. If the second
  // fill reused that memory uncleared, they would show up in the unused places checked at the end.
  for (int i = 0; i < 1500; ++i) {
    TJwwEntLine& e = GrowAppend(g.EntLine, g.EntLineN);
    e.CrvNo = 7;
    e.x1 = e.y2 = 3.5;
  }
  g.DataInit();
  for (int i = 0; i < 1001; ++i) GrowAppend(g.EntLine, g.EntLineN).x1 = 1.0;
  ASSERT_EQ(g.EntLine.size(), 2000u);
  EXPECT_EQ(g.EntLine[1000].x1, 1.0);
  EXPECT_EQ(g.EntLine[999].x1, 1.0);
  // The second fill sets x1 alone, so the other fields must be zero again and not the 3.5 and 7 of
  // the first fill.
  EXPECT_EQ(g.EntLine[0].y2, 0.0);
  EXPECT_EQ(g.EntLine[0].CrvNo, 0);
  for (std::size_t i = 1001; i < g.EntLine.size(); ++i)
    ASSERT_TRUE(AllBytesZero(&g.EntLine[i], sizeof(TJwwEntLine))) << i;
}

TEST(TJGdataOrder, OrderEntriesHoldKindAndIndexWithinKind) {
  TJGdata g;
  const Integer kinds[] = {kLine, kCircle, kText, kCircle, kLine, kCircle};
  // The kind serves as an index here, so the kinds used must be below 16. For the last circle the
  // counter gives 2, as two circles came before it.
  Integer perKind[16] = {};
  for (Integer k : kinds) g.SetEntNo(k, perKind[k]++);
  ASSERT_EQ(g.EntN, 6);
  EXPECT_EQ(g.EntNo.size(), 1000u);
  EXPECT_EQ(g.EntNo[0], (TJwwEntNo{kLine, 0}));
  EXPECT_EQ(g.EntNo[5], (TJwwEntNo{kCircle, 2}));
  EXPECT_EQ(g.EntNo[4], (TJwwEntNo{kLine, 1}));
}

TEST(TJGdataAttr, SetEntAttrCopiesTheStateAtTheMomentOfTheCall) {
  TJGdata g;
  TJGdataProbe::LGrp(g) = 3;
  TJGdataProbe::Lay(g) = 15;
  TJGdataProbe::Col(g) = 105;
  TJGdataProbe::Ltp(g) = 33;
  TJGdataProbe::Wid(g) = 4;
  TJGdataProbe::Attr(g) = 16;
  TJGdataProbe::IPNo(g) = 9;
  // The reference points into the array and is valid until the next growth moves the records, so
  // it is used at once.
  TJwwEntLine& line = GrowAppend(g.EntLine, g.EntLineN);
  g.SetEntAttr(line.att);
  // Changing the colour after the copy must not reach the stored record, which still has 105.
  TJGdataProbe::Col(g) = 2;
  EXPECT_EQ(g.EntLine[0].att, (TJwwEntAttr{9, 3, 15, 105, 33, 4, 16}));

  TJwwEntAttr copy;
  TJGdata::CopyEntAttr(copy, g.EntLine[0].att);
  EXPECT_EQ(copy, g.EntLine[0].att);
}

TEST(TJGdataStop, StopEmptiesOnlyTheCommandBuffer) {
  // Both sides are filled, the drawing and the output list, so the test can tell that stopping
  // separates them.
  TJGdata g;
  g.SetEntNo(kArc, 0);
  GrowAppend(g.EntArc, g.EntArcN).cr = 5;
  GrowAppend(g.t_Mem, g.t_MemN) = u"lg1";
  g.StopJwwGaibu();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(g.t_Mem.empty());
  EXPECT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntArcN, 1);
  EXPECT_EQ(g.EntArc[0].cr, 5.0);
}

}  // namespace
}  // namespace JwwGaibu
