/*
 * Turns XML documents into text or LZMA bytes and back. On the way in, bytes become text, unpacked
 * if needed, and the text is then parsed. DecompressXml and ParseXml throw, while the functions
 * built on them log the failure and give an empty result.
 */
#include "game/core/xml/xml_document.h"

#include "engine/system/codecs/lzma.h"
#include "engine/system/log.h"

namespace brambleton {

std::string GetXmlString(const pugi::xml_document& document) {
    struct Writer : pugi::xml_writer {
        // pugixml may deliver the text in several pieces, so each is appended.
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
        std::string text;
    } writer;
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.text);
}

Bytes GetCompressedBytesFromXmlString(std::string_view xml) {
    return Lzma::Compress(xml);
}

Bytes GetCompressedBytesFromXmlDoc(const pugi::xml_document& document) {
    return GetCompressedBytesFromXmlString(GetXmlString(document));
}

std::string DecompressXml(std::span<const uint8_t> data, size_t maxLength) {
    // An LZMA header is 13 bytes: one of properties, four of dictionary size, and the length in
    // bytes 5 to 12, lowest first. The top bit of byte 12 is therefore the sign, and the all-ones
    // mark for an unknown length is refused as well.
    constexpr size_t HighestLengthByte = 12;
    if (data.size() > HighestLengthByte && data[HighestLengthByte] >= 0x80) {
        throw LzmaError("The LZMA header announces a negative length");
    }
    const Bytes plain = Lzma::Decompress(data, {.input = maxLength, .output = maxLength});
    return {plain.begin(), plain.end()};
}

std::string GetXmlStringFromBytes(std::span<const uint8_t> data, size_t maxLength) {
    // Only the very first byte decides, so text with a blank before its '<' is taken for
    // compressed data.
    if (data.empty() || data.front() == '<') return {data.begin(), data.end()};
    try {
        return DecompressXml(data, maxLength);
    } catch (const LzmaError& error) {
        Log::Error("Could not decompress XML: {}", error.what());
        return "";
    }
}

XmlDocument ParseXml(std::string_view text) {
    auto document = std::make_unique<pugi::xml_document>();
    // `load_buffer` parses a copy, so the caller's text need not outlive the document.
    pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw std::runtime_error(fmt::format("{} at byte {}", result.description(), result.offset));
    return document;
}

XmlDocument GetXmlDocFromString(std::string_view text) {
    try {
        return ParseXml(text);
    } catch (const std::runtime_error& error) {
        Log::Error("Error reading XML string: {}", error.what());
        return nullptr;
    }
}

XmlDocument GetXmlDocFromBytes(std::span<const uint8_t> data, size_t maxLength) {
    std::string text = GetXmlStringFromBytes(data, maxLength);
    // Empty text skips the parser, which would log a second error after a failed decompression.
    return text.empty() ? nullptr : GetXmlDocFromString(text);
}

}  // namespace brambleton
