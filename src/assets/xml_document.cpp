/*
 * Loads XML that is plain or packed behind a ZXML header, and gathers text from its nodes. Packed
 * bytes are unpacked first, and then take the same way through parse and checkResult as plain
 * ones. What fails before the parser goes through refuse instead. decodeZxmlText shares the header
 * reader and the inflater but returns the text unparsed.
 */
#include "assets/xml_document.h"

#include <stb_image.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "base/byte_reader.h"
#include "base/numbers.h"
#include "base/text.h"

namespace kestrel::assets {
namespace {

constexpr std::string_view kZxmlMagic = "ZXML";
constexpr std::string_view kBadZlibData = "ZXML: bad zlib data";
// 64 MiB. It limits the output when the header states no length, and keeps the capacity within the
// int that the decoder takes.
constexpr std::uint64_t kMaxRawLength = 0x4000000;
/// At its densest, deflate spends two bits on 258 bytes.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// The packed bytes are a view into the caller's buffer and must not outlive it.
struct Zxml {
    ByteView packed;
    /// 0 when it is not stated.
    std::uint32_t rawLength = 0;
};

/// Nothing for bytes that do not begin with a whole ZXML header.
std::optional<Zxml> readZxml(ByteView bytes) {
    ByteReader in(bytes);
    if (in.text(kZxmlMagic.size()) != kZxmlMagic) return std::nullopt;
    const std::uint32_t packedLength = in.u32();
    const std::uint32_t rawLength = in.u32();
    if (!in.ok()) return std::nullopt;
    // A packed length beyond the end is cut to what is there: 500 stated with 300 bytes left gives
    // 300. Bytes after the packed part are ignored.
    return Zxml{in.bytes(std::min<std::uint64_t>(packedLength, in.remaining())), rawLength};
}

/// The decoder's growing form cannot be given a limit. So it gets room for the most that the data can hold, of which
/// only the pages that it writes cost memory.
std::optional<std::string> inflate(ByteView packed, std::uint64_t limit) {
    // 1000 packed bytes get room for at most 1,032,000, even under the 64 MiB limit. Output that
    // does not fit makes the decoder fail instead of growing the buffer.
    const std::uint64_t capacity = std::min(limit, packed.size() * kMaxInflateRatio);
    const auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    const int length = stbi_zlib_decode_buffer(buffer.get(), static_cast<int>(capacity), asText(packed).data(),
                                               clampToInt(std::ssize(packed)));
    if (length < 0) return std::nullopt;
    return std::string(buffer.get(), length);
}

}  // namespace

bool XmlDocument::load(ByteView bytes) {
    return asText(bytes).starts_with(kZxmlMagic) ? loadBytes(bytes) : parse(bytes, pugi::encoding_utf8);
}

bool XmlDocument::loadBytes(ByteView bytes) {
    const std::optional<Zxml> zxml = readZxml(bytes);
    if (!zxml) return parse(bytes, pugi::encoding_auto);
    if (zxml->rawLength > kMaxRawLength) return refuse("ZXML: raw length too large");

    // With a stated length, data that inflates to more fails in the decoder for lack of room, and
    // data that inflates to less fails the size comparison. With 0, only the general limit holds.
    const bool isStated = zxml->rawLength != 0;
    const std::optional<std::string> text = inflate(zxml->packed, isStated ? zxml->rawLength : kMaxRawLength);
    if (!text || (isStated && text->size() != zxml->rawLength)) return refuse(kBadZlibData);
    return parse(asBytes(*text), pugi::encoding_auto);
}

bool XmlDocument::parse(ByteView text, pugi::xml_encoding encoding) {
    // load_buffer parses a copy of the bytes, so loadBytes can pass its local text.
    return checkResult(document_.load_buffer(text.data(), text.size(), pugi::parse_default, encoding));
}

bool XmlDocument::checkResult(const pugi::xml_parse_result& result) {
    // The result is read from error_ being empty, so an old message has to go first.
    error_.clear();
    if (!result) {
        error_ =
            std::string("XML parse error: ") + result.description() + " at offset " + std::to_string(result.offset);
    } else if (!root()) {
        error_ = "XML document has no root element";
    }
    return error_.empty();
}

bool XmlDocument::refuse(std::string_view reason) {
    // The parser is not reached on this path, so the tree of an earlier load must be dropped here.
    document_.reset();
    error_ = reason;
    return false;
}

std::string decodeZxmlText(ByteView bytes, std::string* error) {
    const std::optional<Zxml> zxml = readZxml(bytes);
    if (!zxml) return std::string(asText(bytes));
    // The stated raw length is not compared here, unlike in loadBytes.
    std::optional<std::string> text = inflate(zxml->packed, kMaxRawLength);
    if (!text && error != nullptr) *error = kBadZlibData;
    return std::move(text).value_or("");
}

// A loop, because a file can nest its elements deeper than the stack allows.
void appendNodeText(pugi::xml_node node, std::string& text) {
    // parent is the element whose children are being visited, and a null child means that they
    // have run out. The walk ends when that happens at node itself. For x<b>y</b>z inside node,
    // entering and leaving b each add a blank, which gives "x y z".
    pugi::xml_node parent = node;
    pugi::xml_node child = node.first_child();
    while (child || parent != node) {
        if (!child) {
            text += ' ';
            // The sibling must be taken before parent moves up a level.
            child = parent.next_sibling();
            parent = parent.parent();
        } else if (child.type() == pugi::node_element) {
            text += ' ';
            parent = child;
            child = child.first_child();
        } else {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
            child = child.next_sibling();
        }
    }
}

std::string xmlNodeText(pugi::xml_node node) {
    std::string text;
    appendNodeText(node, text);
    return collapseWhitespace(text);
}

std::string xmlChildText(pugi::xml_node node, const char* name, bool* found) {
    const pugi::xml_node child = node.child(name);
    // An element that is present but has no text sets found to true and still gives an empty
    // string.
    if (found != nullptr) *found = !child.empty();
    return xmlNodeText(child);
}

std::string collapseWhitespace(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool afterWhitespace = false;
    for (const char c : text) {
        if (!isAsciiSpace(c)) {
            // A blank is written only once a further character follows, so a run at the end leaves
            // nothing, and the test for an empty result drops one at the start. "  a \n b "
            // becomes "a b".
            if (afterWhitespace && !result.empty()) result += ' ';
            result += c;
        }
        afterWhitespace = isAsciiSpace(c);
    }
    return result;
}

}  // namespace kestrel::assets
