
#include "engine/system/codecs/base64.h"
#include "engine/system/scope_exit.h"
#include "engine/system/text/strings.h"
#include "fuzz/fuzz_target.h"
#include "game/core/util/parsing.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/xml_saver.h"

namespace brambleton::fuzz {
namespace {

/// As the game reads it: a value that the invariant form refuses is tried again in the device's own.
void Load(std::string_view xml, SaveFileData& save) {
    try {
        XMLSaver::Load(xml, save);
    } catch (const ParseError&) {
        Parsing::useCurrentCulture = true;
        ScopeExit restore([] { Parsing::useCurrentCulture = false; });
        XMLSaver::Load(xml, save);
    }
}

/// The profile as it lies on disk, Base64 around the document; or, when it starts with '<', the document itself, so
/// that mutations reach the XML whole. What loads must also save and load again, or a player would lose the profile at
/// the next start.
void FuzzOne(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SaveFileData save;
    try {
        if (bytes.starts_with('<')) {
            Load(bytes, save);
        } else {
            const Bytes decoded = Base64::Decode(bytes);
            Load(std::string_view(reinterpret_cast<const char*>(decoded.data()), decoded.size()), save);
        }
    } catch (const std::exception&) {
        return;  // The game tries the backup then.
    }
    SaveFileData again;
    try {
        XMLSaver::Load(XMLSaver::GetSaveText(save), again);
    } catch (const std::exception& failure) {
        Finding(fmt::format("A profile that loaded does not load once saved: {}\n", failure.what()));
    }
}

RegisterTarget target{{
    .name = "save_file",
    .run = FuzzOne,
    .seeds = {"tests/assets/profiles", "tests/fuzz/corpus/save_file"},
    .tokens = {"<BRTSave",
               "<settings>",
               "<stats>",
               "<unlocks>",
               "<binding inputkey=\"",
               "<levelUnlock level=\"",
               "<charOutfit character=\"",
               "version=\"",
               "creationDate=\"",
               "</",
               "/>",
               "True",
               "False",
               "-1",
               "2147483648",
               "1e39",
               "NaN",
               "&amp;",
               "&#0;",
               "<![CDATA["},
}};

}  // namespace
}  // namespace brambleton::fuzz
