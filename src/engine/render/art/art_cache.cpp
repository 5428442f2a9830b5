#include "engine/render/art/art_cache.h"

#include <malloc.h>

#include <algorithm>
#include <limits>

#include "engine/render/art/image_source.h"
#include "engine/render/batch.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/triangle_stream.h"
#include "engine/render/screen.h"

namespace brambleton {
namespace {

// Areas are in pixels, densities in pixels to the unit.
constexpr float LeastAreaCap = 1.5e6f;
constexpr float GreatestAreaCap = 4e6f;
constexpr float AreaCapInTargets = 2;
constexpr float MaxSide = 4000;
constexpr float InstantArea = 256 * 256;  ///< Quick enough to rasterise in mid-frame.
constexpr int MaxSharedArea = 512 * 400;
constexpr int MaxSharedSide = Atlas::Height;
constexpr int UploadAreaPerFrame = 1'000'000;
/// Large art not drawn lately is kept for its return up to about a screen's pixels.
constexpr int LeastUnusedAreaKept = 1'000'000;
constexpr int MostUnusedAreaKept = 2'000'000;

/// Small art starts this sharp on a target this tall, which covers the game's usual zoom, so that it is rasterised
/// only once. A shorter target shows the same zoom at fewer pixels to the unit, down to two thirds of these: art
/// nine-sliced coarser than that loses its borders to filtering.
constexpr float UsualDensity = 100;
constexpr float UsualArea = 320 * 320;
constexpr float UsualHeight = 1080;
constexpr float LeastUsualScale = 2.0f / 3;
constexpr float ToleratedStretch = 1.1f;
constexpr float Headroom = 1.3f;
/// A level opens with its camera about twice as wide as it plays. Large art that a zoom of this much would show at the
/// most detail it has is made that sharp at once: made sharper later, its new texture would stand beside the old one
/// for the moment, as would a second and third when the camera zooms again.
constexpr float ZoomReach = 2.5f;

constexpr int RecentFrames = 120;
/// The share of the atlases left, by pixels, that the art drawn lately may fill when it is packed into fewer. What
/// does not fit stays where it was.
constexpr float PackedShare = 0.9f;
constexpr int IdleFrames = 4;
/// Pixels rasterised, in bytes, after which the allocator's free pages are given back once no raster is awaited.
constexpr size_t BurstBytes = 8 << 20;
/// Longer than art takes to fall idle, so that the art of a scene that was left makes room first.
constexpr int MostFramesWaitingForRoom = 2 * IdleFrames;
/// Bands of large art asked for and not yet written: enough to keep the thread aside busy between frames, few enough
/// that what has come and waits for the next frame stays small beside the texture.
constexpr int BandsAhead = 2;
/// A lower atlas has room for the art drawn lately and three fifths more, for what a scene shows now and then.
constexpr float LowerAtlasRoom = 1.6f;
/// Frames that a scene's art is left to settle, once its cover has gone, before it is moved into a lower atlas.
constexpr int SettlingFrames = IdleFrames;
/// Beneath a cover, its own art lies in the atlas beside the scene's. Once it has gone with the cover, its room is the
/// scene's to grow into, so less is kept to spare meanwhile.
constexpr int MostRowsUnderCover = Atlas::Height * 2 / 3;
constexpr float LowerAtlasRoomUnderCover = 1.3f;

float DensityForArea(const ImageSource& source, float area) {
    return std::sqrt(area / (source.bounds.Width() * source.bounds.Height()));
}

float MaxDensity(const ImageSource& source, float areaCap) {
    const float longestSide = std::max(source.bounds.Width(), source.bounds.Height());
    return std::min({source.maxDensity, DensityForArea(source, areaCap), MaxSide / longestSide});
}

IVec2 PixelSize(const ImageSource& source, float density) {
    return glm::max(IVec2(glm::round(source.bounds.Size() * density)), 1);
}

bool Large(IVec2 size) {
    return size.x * size.y > MaxSharedArea;
}

/// Art's shaders bias the level of detail towards the sharper, so the first level alone is sampled down to this share
/// of a texture's pixels to the unit, and a little below it: half, where the driver takes the nearest level, as a
/// software one does, and a share of the square root of a half where it blends two.
float FirstLevelReach() {
    return GlContext::IsSoftware() ? 0.55f : 0.75f;
}

size_t TextureBytesOf(IVec2 size, int levels) {
    const size_t bytes = size_t(size.x) * size.y * sizeof(Picture::Pixel);
    return levels > 1 ? bytes * 4 / 3 : bytes;
}

template <typename Result>
bool IsReady(const std::future<Result>& future) {
    return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

ArtCache& ArtCache::Instance() {
    static ArtCache cache;
    return cache;
}

void ArtCache::BeginFrame(Pace newPace, IVec2 targetSize) {
    areaCap = std::clamp(AreaCapInTargets * targetSize.x * targetSize.y, LeastAreaCap, GreatestAreaCap);
    unusedAreaKept = std::clamp(targetSize.x * targetSize.y, LeastUnusedAreaKept, MostUnusedAreaKept);
    usualScale = std::clamp(targetSize.y / UsualHeight, LeastUsualScale, 1.0f);
    pace = newPace;
    ++frame;
    if (std::exchange(textureLimit, Screen::TextureLimit()) != Screen::TextureLimit()) {
        entries.clear();
        atlases.clear();
        vacated.clear();
    }
    Tidy();
}

void ArtCache::PassFrameUndrawn() {
    // Outside a cover, what the last picture drew is the best guess at what is still in sight. The frame after the
    // cover has gone counts too, for the cover's own art to go.
    if (!covered && !coverGone && frame != uncoveredAt) return;
    ++frame;
    Tidy();
}

void ArtCache::Tidy() {
    DropUnusedTextures();
    if (std::exchange(coverGone, false)) uncoveredAt = frame;
    if (covered || frame == uncoveredAt + 1) DropTexturesNotDrawnSince(frame - 1);
    RepackAtlasesIfStale();
    ForgetIdleRequests();
    CollectFinishedRasters();
    FreeVacatedPlaces();
    PackIntoFewerAtlases();
    FreeEmptyAtlases();
    FitAtlasToArt();
    replaced.clear();
    GiveBackPagesAfterBurst();
}

const ArtCache::Art& ArtCache::Find(const Image& image, float density, Batch& batch,
                                    std::optional<float> leastDensity) {
    auto [found, added] = entries.try_emplace(image);
    Entry& entry = found->second;
    if (added) entry.serial = nextSerial++;
    if (added || entry.lastUse < frame - 1) entry.drawnSince = frame;
    const float least = std::min(leastDensity.value_or(density), density);
    entry.leastDensity = !added && entry.lastUse == frame ? std::min(entry.leastDensity, least) : least;
    entry.lastUse = frame;

    const ImageSource& source = *image.source;
    const float maxDensity = MaxDensity(source, areaCap);
    const float quality = 1.0f / (1 << textureLimit);
    if (entry.density == 0 || entry.density * ToleratedStretch < std::min(density, maxDensity) * quality) {
        const float usual = std::min(UsualDensity, DensityForArea(source, UsualArea)) * usualScale;
        float wanted = density > usual * ToleratedStretch ? density * Headroom : usual;
        // Art of a texture of its own, which no zoom will show larger, is held at the size that it is drawn.
        if (!batch.Zoomable() && Large(PixelSize(source, std::min(density, maxDensity) * quality))) wanted = density;
        // Up to its own detail only: up to the most pixels that one image may have, it would hold two screens of them.
        if (batch.Zoomable() && Large(PixelSize(source, std::min(wanted, maxDensity) * quality)) &&
            source.maxDensity <= maxDensity && density * ZoomReach >= maxDensity) {
            wanted = maxDensity;
        }
        Sharpen(image, entry, std::min(wanted, maxDensity) * quality, batch);
    }
    if (entry.texture && entry.texture->Levels() < Raster::Levels && least < entry.density * FirstLevelReach()) {
        GiveLevels(entry, batch);
    }
    return entry.art;
}

/// What was drawn from the texture before in this frame sampled only its first level, which the new one keeps.
void ArtCache::GiveLevels(Entry& entry, Batch& batch) {
    batch.Flush();
    std::unique_ptr<Texture> withLevels = Raster::WithLevels(*entry.texture);
    entry.art.region.texture = withLevels.get();
    replaced.push_back(std::exchange(entry.texture, std::move(withLevels)));
}

int ArtCache::LevelsFor(const Entry& entry, float density) const {
    return entry.leastDensity >= density * FirstLevelReach() ? 1 : Raster::Levels;
}

void ArtCache::Sharpen(const Image& image, Entry& entry, float density, Batch& batch) {
    const ImageSource& source = *image.source;
    auto installNow = [&](float atDensity, bool mayShare, bool sharp) {
        Install(entry, Raster(source.Rasterize(PixelSize(source, atDensity))), atDensity, mayShare, &batch);
        entry.sharp = sharp;
    };
    const float instant = DensityForArea(source, InstantArea);
    if (pace == Pace::Exact || (entry.density == 0 && density <= instant)) {
        entry.sharper = {};
        entry.sharperWanted.reset();
        entry.waitingForRoom.reset();
        entry.filling.reset();
        if (pace == Pace::Exact || !covered || source.transient) return installNow(density, !source.transient, true);
        return InstallUnderCover(entry, Raster(source.Rasterize(PixelSize(source, density))), density, batch);
    }
    const IVec2 size = PixelSize(source, density);
    const bool large = Large(size);
    if (entry.density == 0) {
        // The rough stand-in of art that will share an atlas takes a place there if one is free as it is: it lasts a
        // moment, and a texture of its own would stand beside the atlas and the sharp raster on its way.
        const Raster rough(source.Rasterize(PixelSize(source, instant)));
        const bool roomAsItIs = std::ranges::any_of(atlases, [&](const Atlas& atlas) { return atlas.HasRoom(rough); });
        Install(entry, rough, instant, !large && !source.transient && roomAsItIs, &batch);
        entry.sharp = false;
    }
    if (entry.sharper.valid() || entry.waitingForRoom || entry.filling) return;
    // Large art is rasterised one at a time, each asked for once the last is whole in its texture, so that what one has
    // on its way does not stand beside the texture that another is filling.
    if (large && (!largeRasterWanted.expired() || (covered && entry.sharp && entry.texture))) return;
    // Under a cover, large art drawn in a single frame, as a book may be while the scene changes beneath it, is never
    // seen, and would be rasterised only to be given up.
    if (large && covered && entry.drawnSince == frame) return;
    entry.sharperWanted = std::make_shared<bool>();
    entry.sharperDensity = density;
    if (large) largeRasterWanted = entry.sharperWanted;
    if (!large || !source.drawsBandsAlone) {
        entry.sharper = worker.Request(image.source, size, entry.sharperWanted);
        return;
    }
    entry.filling = std::make_unique<Filling>();
    entry.filling->raster = std::make_shared<RasterInBands>(size);
    entry.filling->gathered = worker.RequestGather(entry.filling->raster, image.source, entry.sharperWanted);
}

void ArtCache::AskForBands(const Image& image, Entry& entry) {
    Filling& filling = *entry.filling;
    while (filling.asked < filling.raster->StoredBands().second && std::ssize(filling.bands) < BandsAhead) {
        filling.bands.push_back(worker.RequestBand(filling.raster, image.source, filling.asked++, entry.sharperWanted));
    }
}

/// The texture is made as the first band comes, so that only the bands on their way stand beside it, never the whole
/// raster; between frames nothing is drawn from it until it is whole.
int ArtCache::FillFromBands(const Image& image, Entry& entry) {
    Filling& gathering = *entry.filling;
    if (gathering.gathered.valid()) {
        if (!IsReady(gathering.gathered)) return 0;
        // As with a band, art not drawn in the last frame would make a large texture only to give it up.
        if (!gathering.gathered.get() || entry.lastUse < frame - 1) {
            entry.filling.reset();
            entry.sharperWanted.reset();
            return 0;
        }
        gathering.asked = gathering.raster->StoredBands().first;
        AskForBands(image, entry);
    }
    int area = 0;
    while (entry.filling && !entry.filling->bands.empty() && IsReady(entry.filling->bands.front())) {
        Filling& filling = *entry.filling;
        const RasterInBands::Band band = filling.bands.front().get();
        filling.bands.pop_front();
        // Art not drawn in the last frame would make a large texture only to give it up.
        if (entry.lastUse < frame - 1 || band.levels[0].IsEmpty()) {
            entry.filling.reset();
            entry.sharperWanted.reset();
            break;
        }
        const IVec2 size = filling.raster->StoredSize();
        if (!filling.texture) {
            FitAtlasToArt(true);
            DropIdleTextures(std::numeric_limits<int>::max(), size.x * size.y);
            GiveBackPagesBeforeLargeTexture();
            filling.texture =
                std::make_unique<Texture>(size, Texture::Format::Rgba, LevelsFor(entry, entry.sharperDensity), true);
        }
        filling.raster->WriteTo(*filling.texture, band);
        const int bandArea = band.levels[0].Width() * band.levels[0].Height();
        area += bandArea;
        rasterisedSinceGivenBack += size_t(bandArea) * sizeof(Picture::Pixel);
        ++filling.written;
        AskForBands(image, entry);
    }
    if (entry.filling) {
        const auto [first, end] = entry.filling->raster->StoredBands();
        if (entry.filling->written == end - first) FinishFilling(entry);
    }
    return area;
}

/// Between frames, nothing drawn from the art's old texture is still to be drawn.
void ArtCache::FinishFilling(Entry& entry) {
    Filling& filling = *entry.filling;
    const IVec2 size = filling.raster->StoredSize();
    entry.density = entry.sharperDensity;
    entry.area = size.x * size.y;
    entry.art.paintedParts = filling.raster->PaintedParts();
    entry.art.opaque = filling.raster->Opaque();
    Vacate(entry);
    entry.texture = std::move(filling.texture);
    entry.art.region = filling.raster->Region(*entry.texture);
    entry.sharp = true;
    entry.sharperWanted.reset();
    entry.filling.reset();
}

/// Art drawn at once that finds no room in the atlases beneath a cover stands in from a texture of its own and waits
/// for room there, as sharper art does, rather than adding an atlas for the moment that two scenes' art is drawn.
void ArtCache::InstallUnderCover(Entry& entry, Raster raster, float density, Batch& batch) {
    entry.sharp = true;
    if (Install(entry, raster, density, true, &batch, false)) return;
    Install(entry, raster, density, false, &batch);
    entry.sharperDensity = density;
    entry.framesWaited = 0;
    entry.waitingForRoom = std::move(raster);
}

bool ArtCache::Install(Entry& entry, const Raster& raster, float density, bool mayShare, Batch* batch,
                       bool mayAddAtlas) {
    const IVec2 size = raster.PaddedSize();
    std::optional<Placed> placed;
    if (mayShare && size.x * size.y <= MaxSharedArea && std::max(size.x, size.y) <= MaxSharedSide) {
        placed = AddToAtlas(raster, batch, mayAddAtlas);
        if (!placed) return false;
    }
    entry.density = density;
    entry.area = size.x * size.y;
    rasterisedSinceGivenBack += size_t(entry.area) * sizeof(Picture::Pixel);
    entry.art.paintedParts = raster.PaintedParts();
    entry.art.opaque = raster.Opaque();
    // Between frames nothing drawn from the old texture is still to be drawn, so it goes before the new one comes.
    if (entry.texture && batch) replaced.push_back(std::move(entry.texture));
    entry.texture.reset();
    Vacate(entry);

    if (placed) {
        entry.art.region = placed->added.region;
        entry.atlas = placed->atlas;
        entry.place = placed->added.place;
    } else {
        entry.area = raster.StoredSize().x * raster.StoredSize().y;
        DropIdleTextures(std::numeric_limits<int>::max(), entry.area);
        if (Large(raster.StoredSize())) GiveBackPagesBeforeLargeTexture();
        entry.texture =
            std::make_unique<Texture>(raster.StoredSize(), Texture::Format::Rgba, LevelsFor(entry, density), true);
        entry.art.region = raster.WriteAlone(*entry.texture);
    }
    return true;
}

/// Makes room from art idle a while, then from what this frame has left behind, its old places and the art of the last
/// frame or two, such as a scene's just before it was changed, before an atlas is added.
std::optional<ArtCache::Placed> ArtCache::AddToAtlas(const Raster& raster, Batch* batch, bool mayAddAtlas) {
    std::optional<Placed> placed;
    auto putIn = [&](Atlas& atlas) {
        if (const auto added = atlas.Add(raster)) placed = Placed{&atlas, *added};
        return placed.has_value();
    };
    auto tryAtlases = [&] { return std::ranges::any_of(atlases, putIn); };
    if (tryAtlases()) return placed;
    EvictIdleArt(IdleFrames);
    if (tryAtlases()) return placed;
    if (batch) batch->Flush();
    FreeVacatedPlaces();
    // Between frames, art drawn in the last frame is still in sight.
    EvictIdleArt(batch ? 1 : 2);
    if (tryAtlases() || !mayAddAtlas) return placed;
    atlasAddedAt = frame;
    const IVec2 size = raster.PaddedSize();
    const bool mayPackAnew = frame - packedAnewAt > MostFramesWaitingForRoom;
    // A lower atlas whose art and the raster, packed anew, would not fit there is replaced by one of the full height,
    // rather than a second standing beside it.
    if (atlases.size() == 1 && atlases.front().Size().y < Atlas::Height) {
        if (mayPackAnew && Atlas::Holds(PackingOrder(size), atlases.front().Size().y)) {
            packedAnewAt = frame;
            return PackAnew(raster);
        }
        if (MoveArtIntoAtlasOf(Atlas::Height) && putIn(atlases.front())) return placed;
    }
    const bool wouldFit = HeldAtlasArea() + size.x * size.y <= AtlasArea() * PackedShare;
    if (wouldFit && mayPackAnew) {
        packedAnewAt = frame;
        return PackAnew(raster);
    }
    putIn(atlases.emplace_back());
    return placed;
}

/// Art that was not drawn lately gives its place in the atlases to what is drawn now, rather than a new atlas being
/// added. It is rasterised again if it is drawn again.
void ArtCache::EvictIdleArt(int idleFrames) {
    std::erase_if(entries, [&](auto& item) {
        const Entry& entry = item.second;
        if (!entry.atlas || entry.lastUse > frame - idleFrames) return false;
        entry.atlas->Free(entry.place);
        return true;
    });
}

/// The entry's old place may still be drawn from in this frame.
void ArtCache::Vacate(Entry& entry) {
    if (entry.atlas) vacated.emplace_back(std::exchange(entry.atlas, nullptr), entry.place);
}

void ArtCache::FreeVacatedPlaces() {
    for (auto& [atlas, place] : vacated) atlas->Free(place);
    vacated.clear();
}

/// A further atlas is added while two scenes' art is drawn, as one opens under a loading cover; once the art drawn
/// lately would fit in one atlas fewer, the atlas that holds least moves what it holds into the others, on the
/// graphics side, and is freed. Between frames nothing drawn from them is still to be drawn.
void ArtCache::PackIntoFewerAtlases() {
    if (atlases.size() < 2 || frame - atlasAddedAt <= MostFramesWaitingForRoom) return;
    size_t recentArea = 0;
    for (const auto& [image, entry] : entries) {
        if (entry.atlas && entry.lastUse > frame - IdleFrames) recentArea += entry.area;
    }
    if (recentArea > (AtlasArea() - std::ranges::min_element(atlases, {}, &Atlas::Area)->Area()) * PackedShare) return;
    EvictIdleArt(IdleFrames);
    std::unordered_map<const Atlas*, size_t> areas;
    for (const auto& [image, entry] : entries) {
        if (entry.atlas) areas[entry.atlas] += entry.area;
    }
    Atlas& emptied = *std::ranges::min_element(atlases, {}, [&](const Atlas& atlas) { return areas[&atlas]; });
    auto moveInto = [&](Entry& entry, Atlas& atlas) {
        const auto moved = atlas.Take(emptied, entry.place, entry.art.region);
        if (!moved) return false;
        emptied.Free(entry.place);
        entry.atlas = &atlas;
        entry.place = moved->place;
        entry.art.region = moved->region;
        return true;
    };
    for (Entry* entry : HeldIn(&emptied)) {
        for (Atlas& atlas : atlases) {
            if (&atlas != &emptied && moveInto(*entry, atlas)) break;
        }
    }
}

/// In an atlas, or in any if `atlas` is null, the tallest first, as they pack best.
std::vector<ArtCache::Entry*> ArtCache::HeldIn(const Atlas* atlas) {
    std::vector<Entry*> held;
    for (auto& [image, entry] : entries) {
        if (entry.atlas && (!atlas || entry.atlas == atlas)) held.push_back(&entry);
    }
    std::ranges::sort(held, [](const Entry* a, const Entry* b) {
        return std::pair(a->place.size.y, -a->serial) > std::pair(b->place.size.y, -b->serial);
    });
    return held;
}

/// The sizes of the art held, in the order in which `PackAnew` places them with a raster of `coming` pixels.
std::vector<IVec2> ArtCache::PackingOrder(IVec2 coming) {
    std::vector<IVec2> sizes;
    bool comingPlaced = false;
    for (const Entry* entry : HeldIn(nullptr)) {
        if (!comingPlaced && coming.y > entry->place.size.y) {
            sizes.push_back(coming);
            comingPlaced = true;
        }
        sizes.push_back(entry->place.size);
    }
    if (!comingPlaced) sizes.push_back(coming);
    return sizes;
}

size_t ArtCache::HeldAtlasArea() const {
    size_t area = 0;
    for (const auto& [image, entry] : entries) area += entry.atlas ? entry.area : 0;
    return area;
}

/// Places given back leave holes between those still held, too small for larger art. Rather than add an atlas while
/// the art held would fill the atlases there are, the art and `raster` are packed anew, the tallest first, into the
/// same atlases: what they hold is read back, and each is emptied before it is filled again, so that no further atlas
/// stands for the moment, nor for the frames after it while a scene opens under a loading cover and two scenes' art is
/// drawn. It reads every atlas back, so it is done at most once in a few frames. Whatever was drawn from them has been
/// drawn by now, and no place waits to be freed.
ArtCache::Placed ArtCache::PackAnew(const Raster& raster) {
    const std::vector<Entry*> held = HeldIn(nullptr);
    std::vector<Atlas::Lifted> lifted;
    lifted.reserve(held.size());
    for (const Entry* entry : held) lifted.push_back(entry->atlas->Lift(entry->place));
    for (Atlas& atlas : atlases) atlas.Clear();
    auto putIn = [&](auto add) {
        for (Atlas& atlas : atlases) {
            if (auto added = add(atlas)) return Placed{&atlas, *added};
        }
        return Placed{&atlases.emplace_back(), *add(atlases.back())};
    };
    std::optional<Placed> placed;
    auto placeRaster = [&] { placed = putIn([&](Atlas& atlas) { return atlas.Add(raster); }); };
    for (size_t index = 0; index < held.size(); ++index) {
        Entry& entry = *held[index];
        // Among art of its height the raster comes last, so that the art held fills the first atlases as before.
        if (!placed && raster.PaddedSize().y > entry.place.size.y) placeRaster();
        const Placed moved = putIn([&](Atlas& atlas) { return atlas.Put(lifted[index], entry.art.region); });
        lifted[index] = {};
        entry.atlas = moved.atlas;
        entry.place = moved.added.place;
        entry.art.region = moved.added.region;
    }
    if (!placed) placeRaster();
    FreeEmptyAtlases();
    return *placed;
}

/// An atlas whose art has all gone gives its texture back, but the last one stays for what comes next.
void ArtCache::FreeEmptyAtlases() {
    for (auto atlas = atlases.begin(); atlas != atlases.end() && atlases.size() > 1;) {
        atlas = atlas->Empty() ? atlases.erase(atlas) : std::next(atlas);
    }
}

/// Once a scene has settled, with its cover gone, art drawn lately that would fill little of the one atlas moves into a
/// lower one, which then takes what the scene adds until it is full, and the atlas before is given back. Art not drawn
/// since then gives up its place, and is rasterised again if it comes back. Ahead of large art's texture the art moves
/// at once, beneath the cover too, so that the texture is not made beside the full atlas: there the art drawn in the
/// last frame, the cover's and the scene's, moves into an atlas that may be taller, and into a lower one again once the
/// cover has gone with its art, if that leaves room enough.
void ArtCache::FitAtlasToArt(bool aheadOfLargeTexture) {
    if (atlases.size() != 1) return;
    int64_t since = frame - 1;
    int mostRows = Atlas::Height / 2;
    float room = LowerAtlasRoom;
    if (covered) {
        if (!aheadOfLargeTexture || fittedAt > coveredAt) return;
        mostRows = MostRowsUnderCover;
        room = LowerAtlasRoomUnderCover;
    } else {
        if (uncoveredAt < 0 || fittedAt > uncoveredAt) return;
        if (!aheadOfLargeTexture && frame - std::max(uncoveredAt, atlasAddedAt) <= SettlingFrames) return;
        since = std::max(uncoveredAt, frame - RecentFrames);
    }
    size_t area = 0;
    int tallest = 0;
    for (const auto& [image, entry] : entries) {
        // Small art on its way may need more room than the lower atlas would leave.
        const bool coming = entry.sharper.valid() || entry.waitingForRoom;
        if (coming && !Large(PixelSize(*image.source, entry.sharperDensity))) return;
        if (!entry.atlas || entry.lastUse < since) continue;
        area += entry.area;
        tallest = std::max(tallest, entry.place.size.y);
    }
    const auto steps = [](int pixels) { return (pixels + Atlas::HeightStep - 1) / Atlas::HeightStep; };
    const int rows = std::max(steps(int(room * float(area) / Atlas::Width) + 1), steps(tallest)) * Atlas::HeightStep;
    if (rows > mostRows || rows >= atlases.front().Size().y) return;
    std::erase_if(entries, [&](const auto& item) {
        const Entry& entry = item.second;
        if (!entry.atlas || entry.lastUse >= since) return false;
        entry.atlas->Free(entry.place);
        return true;
    });
    fittedAt = frame;
    MoveArtIntoAtlasOf(rows);
}

/// Unless it would not all fit there, the art of the one atlas is read back, the atlas given back, and the art put,
/// the tallest first, into a new one of `height`. Whatever was drawn from the old one has been drawn by now.
bool ArtCache::MoveArtIntoAtlasOf(int height) {
    const std::vector<Entry*> held = HeldIn(nullptr);
    std::vector<IVec2> sizes;
    for (const Entry* entry : held) sizes.push_back(entry->place.size);
    if (!Atlas::Holds(sizes, height)) return false;
    std::vector<Atlas::Lifted> lifted;
    lifted.reserve(held.size());
    for (const Entry* entry : held) lifted.push_back(entry->atlas->Lift(entry->place));
    atlases.clear();
    // Places still to be freed were the old atlas's.
    vacated.clear();
    TriangleStream::Instance().LetGoOfDeletedTextures();
    Atlas& atlas = atlases.emplace_back(height);
    for (size_t index = 0; index < held.size(); ++index) {
        Entry& entry = *held[index];
        const auto moved = atlas.Put(std::exchange(lifted[index], {}), entry.art.region);
        entry.atlas = &atlas;
        entry.place = moved->place;
        entry.art.region = moved->region;
    }
    return true;
}

size_t ArtCache::AtlasArea() const {
    size_t area = 0;
    for (const Atlas& atlas : atlases) area += atlas.Area();
    return area;
}

/// Art that has gone from sight before its sharper raster came, such as a menu that was closed, would make a large
/// texture only to give it up; it asks again if it comes back.
void ArtCache::ForgetIdleRequests() {
    for (auto& [image, entry] : entries) {
        if ((!entry.sharper.valid() && !entry.filling) || entry.lastUse > frame - IdleFrames) continue;
        entry.sharper = {};
        entry.filling.reset();
        entry.sharperWanted.reset();
    }
}

/// Sharp art that finds no room in the atlases waits a few frames rather than adding one, as when a scene opens
/// under a loading cover and the last scene's art is still drawn; it stands in rough meanwhile.
void ArtCache::CollectFinishedRasters() {
    finishing.clear();
    for (const auto& [image, entry] : entries) {
        if (entry.sharper.valid() || entry.waitingForRoom || entry.filling) finishing.emplace_back(entry.serial, image);
    }
    std::ranges::sort(finishing, {}, [](const auto& item) { return item.first; });
    int uploaded = 0;
    for (const auto& [serial, image] : finishing) {
        // Making room for one may give up another's entry.
        const auto found = entries.find(image);
        if (found == entries.end()) continue;
        Entry& entry = found->second;
        if (entry.filling) {
            uploaded += FillFromBands(image, entry);
            if (uploaded >= UploadAreaPerFrame) break;
            continue;
        }
        if (IsReady(entry.sharper)) {
            entry.waitingForRoom = entry.sharper.get();
            entry.sharperWanted.reset();
            entry.framesWaited = 0;
        }
        if (!entry.waitingForRoom) continue;
        // Art not drawn in the last frame, such as a book shown for a frame as a scene changes, would make a large
        // texture only to give it up.
        if (entry.lastUse < frame - 1) {
            entry.waitingForRoom.reset();
            continue;
        }
        if (Large(entry.waitingForRoom->PaddedSize())) FitAtlasToArt(true);
        // Under a cover, two scenes' art may be drawn for a while, and what lies beneath is not seen.
        const bool mayAddAtlas = ++entry.framesWaited > MostFramesWaitingForRoom && !covered;
        if (!Install(entry, *entry.waitingForRoom, entry.sharperDensity, !image.source->transient, nullptr,
                     mayAddAtlas)) {
            continue;
        }
        entry.waitingForRoom.reset();
        entry.sharp = true;
        uploaded += entry.area;
        if (uploaded >= UploadAreaPerFrame) break;
    }
    finishing.clear();
}

/// Drops what nobody can draw any more, and at most one texture a frame while too many lie idle.
void ArtCache::DropUnusedTextures() {
    std::erase_if(entries, [](auto& item) {
        if (item.first.source.use_count() > 1) return false;
        if (item.second.atlas) item.second.atlas->Free(item.second.place);
        return true;
    });
    DropIdleTextures(1);
}

/// Beyond the large art kept for its return, the longest unused goes first. A new texture of `comingArea` pixels is
/// made only once the idle art and it fit what is kept, so that the backdrops of a scene that was left, or art drawn
/// for a moment as it opened, do not stand beside those of the next while they come.
void ArtCache::DropIdleTextures(int most, int comingArea) {
    for (int dropped = 0; dropped < most; ++dropped) {
        int unusedArea = 0;
        auto oldest = entries.end();
        for (auto item = entries.begin(); item != entries.end(); ++item) {
            const Entry& entry = item->second;
            if (!entry.texture || entry.lastUse >= frame - 3) continue;
            unusedArea += entry.area;
            if (oldest == entries.end() ||
                std::pair(entry.lastUse, entry.serial) < std::pair(oldest->second.lastUse, oldest->second.serial)) {
                oldest = item;
            }
        }
        if (oldest == entries.end() || unusedArea + comingArea <= unusedAreaKept) return;
        entries.erase(oldest);
    }
}

/// Art of scenes long gone costs memory and scatters today's art over many textures.
void ArtCache::RepackAtlasesIfStale() {
    if (atlases.size() <= 1) return;
    size_t recentArea = 0;
    for (const auto& [image, entry] : entries) {
        if (!entry.texture && entry.lastUse >= frame - RecentFrames) recentArea += entry.area;
    }
    if (recentArea > (AtlasArea() - std::ranges::min_element(atlases, {}, &Atlas::Area)->Area()) / 2) return;
    std::erase_if(entries, [](const auto& item) { return !item.second.texture; });
    atlases.resize(1);
    atlases.front().Clear();
    vacated.clear();
}

/// A raster passes through pictures of its size and the parsed art on its way, many of them on the raster thread, and
/// what they leave free lies among what lives on, so the allocator keeps its pages: as a level opens, 15 MiB more
/// than the heap uses. Once a burst of rasters is over and none is awaited, the pages go back.
void ArtCache::GiveBackPagesAfterBurst() {
    if (rasterisedSinceGivenBack < BurstBytes) return;
    for (const auto& [image, entry] : entries) {
        if (entry.sharper.valid() || entry.waitingForRoom || entry.filling) return;
    }
    rasterisedSinceGivenBack = 0;
    malloc_trim(0);
}

/// What a scene's change, its rasters and their bands have freed lies among what lives on, and the allocator keeps
/// those pages until they are given back: in the Farm, 4–6 MiB as the near backdrop's texture is made beneath the
/// cover, and as the treehouse's canopy is as its cover comes. A large texture made beside them would stand above all
/// that the process holds at rest, so they go back first; that takes a millisecond or two.
void ArtCache::GiveBackPagesBeforeLargeTexture() {
    rasterisedSinceGivenBack = 0;
    malloc_trim(0);
}

void ArtCache::SetCovered(bool nowCovered) {
    if (!covered && nowCovered) coveredAt = frame;
    coverGone = coverGone || (covered && !nowCovered);
    covered = nowCovered;
}

/// Between frames, nothing drawn from them is still to be drawn.
void ArtCache::DropTexturesNotDrawnSince(int64_t since) {
    std::erase_if(entries, [&](const auto& item) { return item.second.texture && item.second.lastUse < since; });
}

size_t ArtCache::TextureBytes() const {
    // Each texture's own share, so that two of one size always count alike.
    size_t bytes = 0;
    for (const Atlas& atlas : atlases) bytes += TextureBytesOf(atlas.Size(), Raster::Levels);
    for (const auto& [image, entry] : entries) {
        if (entry.texture) bytes += TextureBytesOf(entry.texture->Size(), entry.texture->Levels());
        if (entry.filling && entry.filling->texture) {
            const Texture& texture = *entry.filling->texture;
            bytes += TextureBytesOf(texture.Size(), texture.Levels());
        }
    }
    return bytes;
}

bool ArtCache::RastersOnTheirWay() const {
    return std::ranges::any_of(entries,
                               [](const auto& item) { return item.second.sharper.valid() || item.second.filling; });
}

}  // namespace brambleton
