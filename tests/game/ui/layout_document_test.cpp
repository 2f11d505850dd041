// Layout file parsing: widget descriptions, number readings, malformed files and the nesting guard.
#include "ui/layout_document.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Feeds XML text to parseLayoutDocument and to the helpers for numbers, nesting depth and armature
// names, and compares the results with fixed values. A parse answers ok, an error text and a
// document, which holds the root's width and height and one LayoutWidget per known child element
// in file order. Absent or empty properties come out as zero or empty text, while broken XML or
// too deep nesting clears ok and sets the error.
TEST(LayoutDocument, ReadsRootSizeAndEveryWidgetKindInFileOrder) {
  const char* xml = R"(<layout width="480" height="120.5">
    <label><id>1</id><x>10</x><y>20</y><anchorPtX>0.5</anchorPtX><anchorPtY>1</anchorPtY><scale>2</scale>
      <text>  a &amp; b </text></label>
    <button><id>2</id><normal>ui/ok.png</normal><selected>ui/ok_s.png</selected><disabled>x</disabled></button>
    <image><id>3</id><path>ui/bg.png</path></image>
    <emptyBox><id>4</id></emptyBox>
    <imageNum><id>5</id><num>123</num><path>ui/digits.png</path><amount>10</amount></imageNum>
    <animation><id>6</id><path>anim/pet_1.ExportJson</path><movement>idle</movement></animation>
  </layout>)";
  LayoutParseResult r = parseLayoutDocument(xml);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FLOAT_EQ(r.document.width, 480.f);
  EXPECT_FLOAT_EQ(r.document.height, 120.5f);
  // This has to be an ASSERT, because the indexing below would run past the end of a shorter
  // vector.
  ASSERT_EQ(r.document.widgets.size(), 6u);

  const LayoutWidget& label = r.document.widgets[0];
  EXPECT_EQ(label.kind, LayoutWidgetKind::Label);
  EXPECT_EQ(label.id, 1);
  EXPECT_FLOAT_EQ(label.x, 10.f);
  EXPECT_FLOAT_EQ(label.y, 20.f);
  EXPECT_FLOAT_EQ(label.anchorPtX, 0.5f);
  EXPECT_FLOAT_EQ(label.anchorPtY, 1.f);
  EXPECT_FLOAT_EQ(label.scale, 2.f);
  EXPECT_EQ(label.text, "  a & b ");  // entities expanded, white space kept verbatim

  EXPECT_EQ(r.document.widgets[1].kind, LayoutWidgetKind::Button);
  EXPECT_EQ(r.document.widgets[1].normal, "ui/ok.png");
  EXPECT_EQ(r.document.widgets[2].kind, LayoutWidgetKind::Image);
  EXPECT_EQ(r.document.widgets[2].path, "ui/bg.png");
  EXPECT_EQ(r.document.widgets[3].kind, LayoutWidgetKind::EmptyBox);
  const LayoutWidget& digits = r.document.widgets[4];
  EXPECT_EQ(digits.kind, LayoutWidgetKind::ImageNum);
  EXPECT_EQ(digits.num, "123");
  EXPECT_EQ(digits.path, "ui/digits.png");
  EXPECT_EQ(digits.amount, 10);
  EXPECT_EQ(r.document.widgets[5].kind, LayoutWidgetKind::Animation);
  EXPECT_EQ(r.document.widgets[5].movement, "idle");
}

TEST(LayoutDocument, UnknownElementsAndStrayTextAreSkipped) {
  // The spinner is dropped together with its id child, and the image inside the comment is no
  // element, so one widget is left. The root is named r here and layout above; both names parse.
  LayoutParseResult r = parseLayoutDocument(
      "<r width='1' height='1'><spinner><id>9</id></spinner>loose text<!-- <image/> -->"
      "<image><id>3</id></image></r>");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.document.widgets.size(), 1u);
  EXPECT_EQ(r.document.widgets[0].id, 3);
}

TEST(LayoutDocument, MissingPropertiesAndRootSizeReadAsEmpty) {
  LayoutParseResult r = parseLayoutDocument("<r><imageNum/><label><scale></scale></label></r>");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FLOAT_EQ(r.document.width, 0.f);
  EXPECT_FLOAT_EQ(r.document.height, 0.f);
  ASSERT_EQ(r.document.widgets.size(), 2u);
  for (const LayoutWidget& w : r.document.widgets) {
    EXPECT_EQ(w.id, 0);
    EXPECT_FLOAT_EQ(w.x, 0.f);
    // Scale gets no default of 1: an absent scale and an empty scale element both give 0.
    EXPECT_FLOAT_EQ(w.scale, 0.f);
    EXPECT_EQ(w.amount, 0);
    EXPECT_EQ(w.path, "");
    EXPECT_EQ(w.text, "");
  }
}

TEST(LayoutDocument, NumbersReadLikeTheCLibraryAndNonNumbersAsZero) {
  struct IntCase {
    const char* text;
    int value;
  };
  // Reading stops at the first character that is no digit, so 7px gives 7, and values beyond the
  // int range end at INT_MAX or INT_MIN instead of wrapping.
  for (const IntCase& c : {IntCase{" 12 ", 12}, {"-3", -3}, {"7px", 7}, {"abc", 0}, {"", 0},
                           {"99999999999999", INT_MAX}, {"-99999999999999", INT_MIN}}) {
    EXPECT_EQ(layoutTextToInt(c.text), c.value) << '"' << c.text << '"';
  }
  struct FloatCase {
    const char* text;
    float value;
  };
  // The C library would accept inf and nan, and 1e50 exceeds the largest float, about 3.4e38. All
  // three must give 0, so that no infinity or NaN comes out.
  for (const FloatCase& c : {FloatCase{"1.5", 1.5f}, {"\n  -2\n", -2.f}, {"0.25x", 0.25f}, {"", 0.f},
                             {"x1", 0.f}, {"inf", 0.f}, {"nan", 0.f}, {"1e50", 0.f}}) {
    EXPECT_FLOAT_EQ(layoutTextToFloat(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(LayoutDocument, MalformedFilesReportTheParsersMessage) {
  struct Case {
    const char* xml;
    const char* message;
  };
  for (const Case& c : {Case{"", "no root element"},
                        {"<!-- only a comment -->", "no root element"},
                        {"<layout width='1'>", "unexpected end of data"},
                        {"<a><b></a>", "unexpected end of data"},
                        {"just text", "expected <"},
                        {"<layout width=1></layout>", "expected ' or \""},
                        {"<a>\n<b>\n<", "expected element name at line 3"}}) {
    LayoutParseResult r = parseLayoutDocument(c.xml);
    EXPECT_FALSE(r.ok) << c.xml;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.xml << " gave: " << r.error;
    EXPECT_TRUE(r.document.widgets.empty());
  }
}

TEST(LayoutDocument, DeepNestingIsRefusedWithoutRecursingIntoIt) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  LayoutParseResult r = parseLayoutDocument(deep);
  // None of the tags is closed, yet the error must speak of nesting and not of the end of data, so
  // the depth limit has to be what stops the parse.
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("nested"), std::string::npos) << r.error;

  std::string limit;
  for (int i = 0; i < kLayoutMaxDepth; ++i) limit += "<a>";
  for (int i = 0; i < kLayoutMaxDepth; ++i) limit += "</a>";
  // The limit is inclusive: exactly kLayoutMaxDepth levels still parse.
  EXPECT_TRUE(parseLayoutDocument(limit).ok);
}

TEST(LayoutDocument, NestingDepthCountsOnlyRealElements) {
  struct Case {
    const char* xml;
    int depth;
  };
  // A quoted /> does not end its tag, so a stays open around b and the depth is 3. Tags inside
  // comments, CDATA, processing instructions and the DOCTYPE add nothing, and /> in plain text
  // closes nothing.
  for (const Case& c : {Case{"<r><a/><a/><a/></r>", 2},
                        {"<r><a x='/>'><b></b></a></r>", 3},
                        {"<r><!-- <a><a><a> --><![CDATA[<a><a>]]><?pi <a><a>?></r>", 1},
                        {"<!DOCTYPE r [<!ELEMENT r (a)>]><r><a></a></r>", 2},
                        {"<r>/><a>/><a>/></a></a></r>", 3},
                        {"<r><a>\0<a><a><a>", 2}}) {
    // The length runs to the first NUL, so the last case passes just its first two tags. The check
    // after the loop gives the length itself, 3 + 1 + 6 = 10 bytes, to carry the NUL into the
    // function.
    std::string_view xml(c.xml, std::char_traits<char>::length(c.xml));
    EXPECT_EQ(layoutNestingDepth(xml), c.depth) << c.xml;
  }
  // Bytes after an embedded NUL are never seen by the parser.
  EXPECT_EQ(layoutNestingDepth(std::string_view("<r>\0<a><a>", 10)), 1);
}

TEST(LayoutDocument, ArmatureNameIsTheFileNameWithoutDirectoryOrExtension) {
  struct Case {
    const char* path;
    const char* name;
  };
  // The dot in the directory b.c starts no extension, and just the last extension is cut, so
  // pet.v2.ExportJson keeps pet.v2.
  for (const Case& c : {Case{"anim/pet_1.ExportJson", "pet_1"}, {"pet.ExportJson", "pet"},
                        {"a/b.c/pet", "pet"}, {"anim/pet.v2.ExportJson", "pet.v2"}, {"", ""}}) {
    EXPECT_EQ(layoutArmatureName(c.path), c.name) << c.path;
  }
}

}  // namespace
