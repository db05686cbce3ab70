// Loading a document from its bytes reads the packs straight from them, without a tree, and
// decodes a pack's texts only when they are asked for. Whatever the bytes hold, the packs must be
// those that reading the bytes into a tree and loading from that tree gives.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LocalizerFixture.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "resource/ResourceBytes.h"

using lang_test::str;

namespace {

std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Everything the packs hold, texts asked for in every way, as one text to compare.
std::u16string everything(s::lang::Localizer* localizer) {
  std::u16string out;
  for (uint32_t p = 0; p < localizer->packCount(); ++p) {
    s::lang::LangPack* pack = localizer->packAt(p);
    out += u"[" + str(pack->getTagName()->getText()) + u"|" + str(pack->getEngName()->getText()) + u"|" +
           str(pack->getTrueName()->getText()) + u"]\n";
    for (uint32_t i = 0; i < pack->textCount(); ++i) {
      std::u16string units(pack->unitsAt(i), pack->lengthAt(i));
      out += u"#" + ascii(std::to_string(pack->idAt(i))) + u"=" + units + u"\n";
      s::str::strbuffer::StrBuffer* text = pack->textAt(i);
      EXPECT_NE(text, nullptr);
      if (text) {
        EXPECT_EQ(std::u16string(text->getChars() ? text->getChars() : u"", text->length()), units);
      }
    }
    for (uint32_t k = 0; k < pack->keyCount(); ++k) {
      const char16_t* key = pack->keyAt(k)->getText();
      out += u"@" + str(key) + u"=" + str(pack->textOfKey(key)->getText()) + u"\n";
    }
  }
  return out;
}

// The packs of the bytes read into a tree, and loaded from the tree.
std::u16string throughTree(const std::vector<uint8_t>& bytes, bool legacyGlyphs) {
  s::lang::Localizer* localizer = s::lang::Localizer::acquire();
  localizer->setLegacyGlyphs(legacyGlyphs);
  s::xml::Node* root = s::xml::Node::acquire();
  root->parseUtf8(bytes.data(), static_cast<uint32_t>(bytes.size()));
  localizer->loadFromNode(root);
  root->release();
  std::u16string packs = everything(localizer);
  localizer->release();
  return packs;
}

// The packs of the bytes loaded straight; the bytes are spoiled before the texts are asked for, as
// a caller may free them once loading is done.
std::u16string straight(std::vector<uint8_t> bytes, bool legacyGlyphs) {
  s::lang::Localizer* localizer = s::lang::Localizer::acquire();
  localizer->setLegacyGlyphs(legacyGlyphs);
  localizer->loadFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  std::fill(bytes.begin(), bytes.end(), static_cast<uint8_t>('<'));
  std::u16string packs = everything(localizer);
  localizer->release();
  return packs;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

constexpr const char* kLanguages =
    "<languages><entry tagName=\"eng\" engName=\"English\" trueName=\"English\"/>"
    "<entry tagName=\"rus\" engName=\"Russian\" trueName=\"\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\"/>"
    "<entry tagName=\"vec\" engName=\"Venetian\" trueName=\"V\xC3\xA8neto &amp; &quot;co&quot;\"/>"
    "<entry tagName=\"jpn\" engName=\"Japanese\" trueName=\"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\"/></languages>";

const std::string kCases[] = {
    // Translations, fallbacks, ignored elements, keys and text escaping.
    std::string("<lang>\n  <!-- a note -->\n  ") + kLanguages +
        "\n  <entries>\n"
        "    <entry id=\"10\">\n      note for translators\n      <eng>Yes</eng>\n      <rus>\xD0\x94\xD0\xB0</rus>\n"
        "      <vec>S\xC6\x9A</vec>\n    </entry>\n"
        "    <entry id=\"20\"><eng>Only &amp; English&#160;</eng></entry>\n"
        "    <entry id=\"30\"><RUS>\xD0\x92\xD0\xB5\xD1\x80\xD1\x85</RUS><eng>Upper tag</eng></entry>\n"
        "    <entry id=\"40\"><xyz>Not a language</xyz><eng>After unknown</eng></entry>\n"
        "    <entry id=\"50\"><eng>First</eng><eng>Second</eng><jpn>\xE4\xB8\x80</jpn><jpn>\xE4\xBA\x8C</jpn></entry>\n"
        "    <other id=\"60\"><eng>Not an entry</eng></other>\n"
        "    <entry id=\"70\"><eng>&#160;padded&#160;</eng><jpn>line&#10;break \xE3\x80\x80</jpn></entry>\n"
        "    <entry><eng>No id</eng></entry>\n"
        "    <entry id=\"greeting\"><eng>Hello \xC6\x9A</eng><vec>Ciao \xC6\x9A</vec></entry>\n"
        "    <entry id=\"greeting\"><eng>Again</eng></entry>\n"
        "    <entry id=\"\"><eng>Empty key</eng></entry>\n"
        "    <entry ID=\"12abc\" id=\"99\"><eng>Digits first</eng></entry>\n"
        "    <entry id=\"99999999999\"><eng>Too big</eng></entry>\n"
        "  </entries>\n</lang>\n",
    // Comments where translations stand, elements and text inside translations, empty ones.
    std::string("<lang>") + kLanguages +
        "<entries><entry id=\"1\"><!-- first --><rus>\xD0\x90</rus><eng>A</eng></entry>"
        "<entry id=\"2\"><eng><b>bold</b>after</eng><rus>before<i/>after</rus><jpn/><vec></vec></entry>"
        "<entry id=\"3\"><jpn>\xF0\x9F\x98\x80 four bytes</jpn>tail text<eng><!-- c -->x</eng></entry>"
        "<entry id=\"4\"></entry><entry id=\"5\"/></entries></lang>",
    // The entries before the languages, both twice, and a root of another name.
    std::string("<packs><entries><entry id=\"1\"><eng>early</eng></entry></entries>") + kLanguages +
        "<entries><entry id=\"2\"><eng>late</eng></entry></entries><languages><entry "
        "tagName=\"deu\"/></languages></packs>",
    std::string("<lang>") + kLanguages + "<entries><entry id=\"1\"><eng>one</eng></entry></entries>" +
        "<ENTRIES><entry id=\"2\"><eng>two</eng></entry></ENTRIES></lang>",
    // Odd spelling of names and attributes.
    "<lang><Languages><ENTRY TAGNAME=\"eng\" engname = \"English\" trueName=\"x\" tagName=\"deu\"/>"
    "<entry\ttagName=\"t\"/><entry tagName=\"d\xC3\xA9u\"/></Languages><Entries><Entry id=\"1\"><ENG>e</ENG>"
    "<d\xC3\xA9u>\xC3\xA9</d\xC3\xA9u></Entry></Entries></lang>",
    // No languages, no entries, nothing at all, a comment first, a byte-order mark, a NUL byte.
    "<lang><entries><entry id=\"1\"><eng>x</eng></entry></entries></lang>",
    std::string("<lang>") + kLanguages + "</lang>",
    "<lang><languages></languages><entries><entry id=\"1\"><eng>x</eng></entry></entries></lang>",
    "no markup at all",
    std::string("<!-- first --><lang>") + kLanguages + "</lang>",
    std::string("\xEF\xBB\xBF<lang>") + kLanguages + "<entries><entry id=\"1\"><eng>bom</eng></entry></entries></lang>",
    std::string("<lang>") + kLanguages + "<entries><entry id=\"1\"><eng>a" + std::string(1, '\0') +
        "b</eng></entry></entries></lang>",
    // Bytes the tree reads only after decoding the whole document: ill-formed ones (in a text, in a
    // name, in a comment, after the root), and other letters where the reader skips.
    std::string("<lang>") + kLanguages +
        "<entries><entry id=\"1\"><eng>bad \xC3\x28 byte</eng><rus>ok</rus></entry></entries></lang>",
    std::string("<lang>") + kLanguages +
        "<entries><entry id=\"1\"><e\xFFg>x</e\xFFg><eng>y</eng></entry></entries></lang>",
    std::string("<lang>") + kLanguages +
        "<!-- \xE0\x80\xAF --><entries><entry id=\"1\"><eng>z</eng></entry></entries></lang>",
    std::string("<lang>") + kLanguages + "<entries><entry id=\"1\"><eng>z</eng></entry></entries></lang>\xC0\xAF",
    std::string("<lang>") + kLanguages + "<entries><entry id=\"1\"><eng>z</eng \xC3\xA9></entry></entries></lang>",
    std::string("<lang>") + kLanguages +
        "<entries><entry id=\"1\" \xC3\xA9 =\xC3\xA9\"x\"><eng>z</eng></entry></entries></lang>",
};

TEST(LocalizerBytes, PacksAreThoseOfTheTree) {
  for (const std::string& c : kCases) {
    for (bool legacy : {false, true}) {
      std::vector<uint8_t> bytes = bytesOf(c);
      EXPECT_EQ(lang_test::narrow(straight(bytes, legacy).c_str()),
                lang_test::narrow(throughTree(bytes, legacy).c_str()))
          << c << " legacy " << legacy;
    }
  }
}

// Every prefix of a document, each in a buffer of its exact size: whatever the reading salvages.
TEST(LocalizerBytes, EveryPrefixGivesThePacksOfTheTree) {
  for (size_t which : {size_t{0}, size_t{1}}) {
    const std::string& document = kCases[which];
    for (size_t n = 0; n <= document.size(); ++n) {
      std::vector<uint8_t> bytes(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(n));
      ASSERT_EQ(lang_test::narrow(straight(bytes, true).c_str()), lang_test::narrow(throughTree(bytes, true).c_str()))
          << "cut at " << n << " of case " << which;
    }
  }
}

TEST(LocalizerBytes, BuiltInPacksAreThoseOfTheTree) {
  for (uint16_t id : {uint16_t{130}, uint16_t{135}, uint16_t{136}, uint16_t{137}}) {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(s::resource::findResourceBytes(nullptr, u"IDR_XML", MAKEINTRESOURCEW(id), &data, &size)) << id;
    std::vector<uint8_t> bytes(data, data + size);
    std::u16string packs = straight(bytes, true);
    EXPECT_EQ(lang_test::narrow(packs.c_str()), lang_test::narrow(throughTree(bytes, true).c_str())) << id;
    EXPECT_GT(packs.size(), 50u) << id;
    // The executable's own resource is read where it lies.
    s::lang::Localizer* localizer = s::lang::Localizer::acquire();
    localizer->setLegacyGlyphs(true);
    localizer->loadFromResource(nullptr, u"IDR_XML", id);
    EXPECT_EQ(lang_test::narrow(everything(localizer).c_str()), lang_test::narrow(packs.c_str())) << id;
    localizer->release();
  }
}

// Only the packs asked for are decoded, and asking again gives the same units.
TEST(LocalizerBytes, TextsAreDecodedWhenFirstAskedFor) {
  const std::string& document = kCases[0];
  s::lang::Localizer* localizer = s::lang::Localizer::acquire();
  localizer->setLegacyGlyphs(true);
  localizer->loadFromBytes(reinterpret_cast<const uint8_t*>(document.data()), static_cast<uint32_t>(document.size()));
  ASSERT_EQ(localizer->packCount(), 4u);
  localizer->selectByIndex(2);
  const char16_t* first = localizer->text(10);
  EXPECT_EQ(str(first), u"S\u0142");
  EXPECT_EQ(localizer->text(10), first);
  EXPECT_EQ(str(localizer->text(20)), u"Only & English ");
  EXPECT_EQ(str(localizer->textOfKey(u"greeting")), u"Ciao \u0142");
  EXPECT_EQ(str(localizer->text(12345)), u"");
  localizer->selectByIndex(1);
  EXPECT_EQ(str(localizer->text(10)), u"\u0414\u0430");
  EXPECT_EQ(str(localizer->text(70)), u" padded ");  // the fallback is the first translation
  // A text added to a pack that has not been read yet joins its decoded texts.
  s::lang::LangPack* japanese = localizer->packAt(3);
  ASSERT_TRUE(japanese->addText(80, u"added", 5));
  EXPECT_EQ(str(japanese->unitsAt(japanese->indexOf(80))), u"added");
  EXPECT_EQ(str(japanese->unitsAt(japanese->indexOf(50))), u"\u4E00");
  localizer->release();
}

// Threads that ask one pack for its texts at the same moment all get them whole: the first read
// decodes, and the others wait for it or find the texts decoded.
TEST(LocalizerBytes, PacksReadFromSeveralThreadsAtOnceGiveTheSameTexts) {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(s::resource::findResourceBytes(nullptr, u"IDR_XML", MAKEINTRESOURCEW(130), &data, &size));
  for (int round = 0; round < 5; ++round) {
    s::lang::Localizer* localizer = s::lang::Localizer::acquire();
    localizer->loadFromBytes(data, size);
    ASSERT_GT(localizer->packCount(), 2u);
    std::vector<std::u16string> seen(4);
    std::atomic<bool> go{false};
    std::vector<std::thread> readers;
    for (size_t t = 0; t < seen.size(); ++t) {
      readers.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        for (uint32_t p = 0; p < localizer->packCount(); ++p) {
          s::lang::LangPack* pack = localizer->packAt(p);
          for (uint32_t i = 0; i < pack->textCount(); ++i) seen[t] += std::u16string(pack->unitsAt(i), pack->lengthAt(i));
        }
      });
    }
    go = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_GT(seen[0].size(), 1000u);
    for (size_t t = 1; t < seen.size(); ++t) EXPECT_TRUE(seen[t] == seen[0]) << "reader " << t << ", round " << round;
    localizer->release();
  }
}

}  // namespace
