/*
 * Produces the game's archives, packed XML and plain XML tables in memory. Both archive writers
 * first work out where the data begins, then write a directory with a running offset, and last
 * append the contents in the same order; the three steps must agree, or entries point at the wrong
 * bytes. Packed XML is a short header in front of a zlib stream.
 */
#include "support/assets/asset_writers.h"

#include <cstdlib>
#include <memory>

#include "assets/name_hash.h"
#include "base/byte_writer.h"

// The PNG writer exports its compressor, but declares it only beside the implementation.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int size, int* packedSize, int quality);

namespace kestrel::test {
namespace {

Bytes deflate(std::string_view text) {
    constexpr int kQuality = 5;
    Bytes raw = toBytes(text);
    int size = 0;
    // `packed` owns the buffer that the compressor allocates, and frees it once the returned bytes
    // have been copied out.
    const std::unique_ptr<unsigned char, void (*)(void*)> packed(
        stbi_zlib_compress(raw.data(), static_cast<int>(raw.size()), &size, kQuality), std::free);
    return {packed.get(), packed.get() + size};
}

// Quotes are left alone, so the result suits the text of an element but not an attribute's value.
std::string escapeXml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string cell(std::string_view text) {
    return "<Cell><Data ss:Type=\"String\">" + escapeXml(text) + "</Data></Cell>";
}

}  // namespace

Bytes writeTwp(const std::vector<TestFile>& files) {
    // The data starts behind 8 header bytes and, for each file, a length byte, the name, and 4
    // bytes each for offset and size. A single "a.lua" gives 8 + 9 + 5 = 22. The length byte
    // limits a name to 255 bytes.
    std::size_t offset = 8;
    for (const TestFile& file : files) offset += 9 + file.name.size();

    ByteWriter out;
    out.text("TWPK").u32(files.size());
    for (const TestFile& file : files) {
        out.u8(file.name.size()).text(file.name).u32(offset).u32(file.content.size());
        offset += file.content.size();
    }
    for (const TestFile& file : files) out.bytes(file.content);
    // A member of a local object is not moved on return by itself; without `std::move` the whole
    // archive would be copied.
    return std::move(out.data);
}

Bytes writeAur(const std::vector<TestFile>& sounds) {
    std::string symbols = "<Symbols>";
    // Names go into the symbol table unescaped, so they must hold no XML markup characters.
    for (const TestFile& sound : sounds) symbols += "<Symbol><Key>" + sound.name + "</Key></Symbol>";
    return writeAur(sounds, symbols + "</Symbols>");
}

Bytes writeAur(const std::vector<TestFile>& sounds, std::string_view symbolText) {
    std::vector<TestFile> entries = {{"(symbols)", symbolText}};
    entries.insert(entries.end(), sounds.begin(), sounds.end());

    ByteWriter out;
    out.u64(0).u32(assets::superFastHash(entries[0].name)).u32(entries.size()).u64(0).u64(0);
    // The header takes 8 + 4 + 4 + 8 + 8 = 32 bytes and each directory entry 8 + 4 + 4 = 16. With
    // one sound there are two entries, so the data begins at 64.
    std::size_t offset = 32 + 16 * entries.size();
    for (const TestFile& entry : entries) {
        // The size comes before the offset here, the reverse of the order in `writeTwp`.
        out.u64(assets::superFastHash(entry.name)).u32(entry.content.size()).u32(offset);
        offset += entry.content.size();
    }
    for (const TestFile& entry : entries) out.bytes(entry.content);
    return std::move(out.data);
}

Bytes writeZxml(std::string_view text) {
    return writeZxml(text, static_cast<std::uint32_t>(text.size()));
}

// The stated length is written as given and not compared with `text`, so a test can make the
// header disagree with the stream.
Bytes writeZxml(std::string_view text, std::uint32_t statedRawLength) {
    const Bytes packed = deflate(text);
    return ByteWriter().text("ZXML").u32(packed.size()).u32(statedRawLength).bytes(packed).data;
}

std::string writeSpreadsheet(const TextPairs& rows) {
    std::string xml = "<?xml version=\"1.0\"?>\n<Workbook><Worksheet ss:Name=\"Strings\"><Table>\n";
    for (const auto& [key, text] : rows) xml += "<Row>" + cell(key) + cell(text) + "</Row>\n";
    return xml + "</Table></Worksheet></Workbook>\n";
}

std::string writeSettings(const TextPairs& entries) {
    std::string xml = "<settings>\n";
    // Only the text is escaped; the name must already be a valid element name.
    for (const auto& [name, text] : entries) xml += "<" + name + ">" + escapeXml(text) + "</" + name + ">\n";
    return xml + "</settings>\n";
}

}  // namespace kestrel::test
