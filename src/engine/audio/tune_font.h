#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <utility>
#include <vector>

/// A sound font holds every instrument of the General MIDI set, while a tune plays a handful: the synthesiser keeps
/// all of their samples and zones, some 10 MiB. These make a font of only what one tune plays.
namespace brambleton::TuneFont {

/// The General MIDI set that the tunes are written for.
inline constexpr const char* WholeFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

/// A bank and a program; the drums are bank 128.
using Instrument = std::pair<int, int>;

/// What a standard MIDI file plays: the programs chosen on each channel that sounds a note, program 0 where none is.
/// Throws `std::runtime_error` if it is not such a file.
std::set<Instrument> Instruments(std::span<const uint8_t> midi);

/// The presets of `font` for `instruments`, with the instruments and samples that they use and nothing else. An
/// instrument that the font lacks is left to the synthesiser's own stand-in, which is kept: the same program in bank 0,
/// or the first drum kit. So are the first piano and kit, which every channel holds until the tune chooses. Throws
/// `std::runtime_error` if the font cannot be read.
std::vector<uint8_t> Cut(const std::filesystem::path& font, const std::set<Instrument>& instruments);

}  // namespace brambleton::TuneFont
