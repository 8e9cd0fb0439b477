#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace kestrel::assets {

/// Plain or ZXML-packed XML. Each load replaces the tree and the error; after a parse error the tree holds what came
/// before the error. Nodes are valid until the next load.
class XmlDocument {
public:
    /// Takes plain XML as UTF-8.
    bool load(ByteView bytes);
    /// Detects the encoding.
    bool loadBytes(ByteView bytes);

    /// Empty after a good load.
    const std::string& error() const { return error_; }
    const pugi::xml_document& document() const { return document_; }
    /// The root element; a null node when there is none.
    pugi::xml_node root() const { return document_.document_element(); }

private:
    bool parse(ByteView text, pugi::xml_encoding encoding);
    bool checkResult(const pugi::xml_parse_result& result);
    bool refuse(std::string_view reason);

    pugi::xml_document document_;
    std::string error_;
};

/// The text inside a ZXML file, and any other bytes as they are. Damaged data gives the empty text and sets `error`.
std::string decodeZxmlText(ByteView bytes, std::string* error = nullptr);

/// All text and CDATA below `node`, nested elements set off by blanks, with white space collapsed.
std::string xmlNodeText(pugi::xml_node node);
/// `xmlNodeText` of the first child element of that name; empty when there is none.
std::string xmlChildText(pugi::xml_node node, const char* name, bool* found = nullptr);
/// What `xmlNodeText` gathers, before it is collapsed.
void appendNodeText(pugi::xml_node node, std::string& text);

/// Each run of ASCII white space becomes one blank, or nothing at either end.
std::string collapseWhitespace(std::string_view text);

}  // namespace kestrel::assets
