#pragma once

#include <pugixml.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/system/containers.h"

/// The text and byte forms that levels, presets and ghosts share. All of these may run on any thread.
namespace brambleton {

using XmlDocument = std::unique_ptr<pugi::xml_document>;

/// On one line and without a declaration.
std::string GetXmlString(const pugi::xml_document& document);

Bytes GetCompressedBytesFromXmlString(std::string_view xml);
Bytes GetCompressedBytesFromXmlDoc(const pugi::xml_document& document);

/// Throws `LzmaError` for data that is damaged, or that announces a negative length or one above `maxLength`.
inline constexpr size_t MaxXmlLength = 128 << 20;
std::string DecompressXml(std::span<const uint8_t> data, size_t maxLength = MaxXmlLength);

/// Data that begins with '<' is the text itself, and any other is compressed. Empty for no data, and with an error
/// line for data that is damaged or unpacks to more than `maxLength` bytes.
std::string GetXmlStringFromBytes(std::span<const uint8_t> data, size_t maxLength = MaxXmlLength);

/// Throws `std::runtime_error` for text that is not well-formed.
XmlDocument ParseXml(std::string_view text);

/// These log a failure and give null.
XmlDocument GetXmlDocFromString(std::string_view text);
XmlDocument GetXmlDocFromBytes(std::span<const uint8_t> data, size_t maxLength = MaxXmlLength);

}  // namespace brambleton
