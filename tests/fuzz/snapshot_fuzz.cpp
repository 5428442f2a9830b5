#include "fuzz/fuzz_target.h"
#include "game/core/xml/xml_document.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/saves/snapshots/snapshot_format.h"

namespace brambleton::fuzz {
namespace {

/// A snapshot file, plain or packed, read as far as the pieces that it would restore.
void FuzzOne(const uint8_t* data, size_t size) {
    const XmlDocument document = QuickSaver::TryLoadSnapshotXMLFromBytes(std::span(data, size));
    if (!document) return;
    int heard = 0;
    const SnapshotFormat::LevelChanges changes{
        .moved = [&](const std::string&, const SaveablePiece&) { ++heard; },
        .destroyed = [&](const std::string&) { ++heard; },
    };
    try {
        SnapshotFormat::Read(document->document_element(), changes);
    } catch (const std::runtime_error&) {
        // Refused whole, as the game refuses it.
    }
}

std::vector<Input> Packed(const std::vector<Input>& files) {
    std::vector<Input> packed;
    for (const Input& file : files) {
        packed.push_back(
            GetCompressedBytesFromXmlString(std::string_view(reinterpret_cast<const char*>(file.data()), file.size())));
    }
    return packed;
}

RegisterTarget target{{
    .name = "snapshot",
    .run = FuzzOne,
    .seeds = {"tests/fuzz/corpus/snapshot"},
    .moreSeeds = Packed,
    .tokens = {"<block ", "<moved ", "<destroyed ", "sceneID=\"", "blockID=\"", "parentID=\"", "mainID=\"",
               "parentPath=\"", "subElementName=\"", "teleporterDestinationID=\"", "damageLevel=\"", "\"-1\"",
               "\"4000\"", "\"1e38\"", "\"nan\"", "\"inf\"", "levelSceneName=\"BlankLevel\"", "/>"},
    .maxSize = 256 * 1024,
}};

}  // namespace
}  // namespace brambleton::fuzz
