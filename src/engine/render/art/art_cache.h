#pragma once

#include <deque>
#include <future>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/art/atlas.h"
#include "engine/render/art/raster_worker.h"
#include "engine/render/images/image.h"

namespace brambleton {

class Batch;

/// Keeps each image that is drawn in a texture, at about the resolution at which it is seen. Small ones share
/// atlases; large ones have textures of their own, which are dropped when they go unused.
class ArtCache {
public:
    struct Art {
        TextureRegion region;
        std::vector<Raster::Part> paintedParts;
        OpaqueMap opaque;
    };

    enum class Pace {
        Smooth,  ///< A rough version stands in while large art is rasterised in the background.
        Exact,   ///< Everything is sharp at once, however long that takes.
    };

    static ArtCache& Instance();

    /// Ends the life of all regions that were handed out.
    void BeginFrame(Pace pace, IVec2 targetSize);

    /// A frame of the game in which nothing is drawn, as in a game without a window, which draws only to take a
    /// picture. Under a cover, which hides the scenes as one changes beneath it, the art held ages as it would while
    /// frames were drawn without it, so that what a picture of the scene that was left drew is not kept by a cache that
    /// has seen no frame since.
    void PassFrameUndrawn();

    /// `density` is the pixels that one unit of the image covers, along the axis on which it covers most, and
    /// `leastDensity` along the other, if it covers fewer there. The batch is drawn early if that makes room.
    const Art& Find(const Image& image, float density, Batch& batch, std::optional<float> leastDensity = {});

    /// While a screen that hides the scenes is up, as one changes beneath it, large art keeps the sharpness it has,
    /// large art not drawn in the last frame, such as the scene's that was left, is not kept for its return, and art
    /// that finds no room in the atlases waits, drawn rough or from a texture of its own, rather than adding one. Once
    /// the screen has gone, its own large art goes too, before the art that it uncovered is made sharper.
    void SetCovered(bool covered);

    size_t TextureBytes() const;

    /// Whether a sharper raster is still being made for some art, so that a later frame may change what is held.
    bool RastersOnTheirWay() const;

private:
    /// Large art's sharper raster, which comes a band at a time and is written into its texture as it comes, the art
    /// drawn as it was until the texture is whole.
    struct Filling {
        std::shared_ptr<RasterInBands> raster;
        std::future<bool> gathered;                          ///< Valid until the bands are asked for.
        std::deque<std::future<RasterInBands::Band>> bands;  ///< Asked for, in order.
        int asked = 0;
        int written = 0;
        std::unique_ptr<Texture> texture;  ///< Made once the first band has come.
    };

    struct Entry {
        Art art;
        float density = 0;
        int area = 0;                      ///< Pixels, padding included.
        std::unique_ptr<Texture> texture;  ///< Null in an atlas.
        Atlas* atlas = nullptr;
        Atlas::Place place;
        int64_t lastUse = 0;
        std::future<Raster> sharper;
        std::shared_ptr<const void> sharperWanted;  ///< Held while the sharper raster is still wanted.
        float sharperDensity = 0;
        std::optional<Raster> waitingForRoom;  ///< Sharper, and come, but no atlas had room for it yet.
        std::unique_ptr<Filling> filling;
        int framesWaited = 0;
        int64_t drawnSince = 0;  ///< The first of the frames running in which it has been drawn.
        int64_t serial = 0;      ///< In the order that art was first asked for, which walks that choose follow.
        float leastDensity = 0;  ///< The least pixels to the unit, along either axis, that it was drawn at lately.
        bool sharp = false;      ///< Not only the rough stand-in.
    };

    struct Placed {
        Atlas* atlas;
        Atlas::Added added;
    };

    /// What every frame does before art is asked for, whether it draws or not.
    void Tidy();
    void Sharpen(const Image& image, Entry& entry, float density, Batch& batch);
    void AskForBands(const Image& image, Entry& entry);
    /// Writes the bands that have come, and tells how many pixels they held.
    int FillFromBands(const Image& image, Entry& entry);
    void FinishFilling(Entry& entry);
    /// `batch` is what is being drawn, if anything. False if the raster was to share an atlas but none had room and
    /// none was to be added.
    bool Install(Entry& entry, const Raster& raster, float density, bool mayShare, Batch* batch,
                 bool mayAddAtlas = true);
    void InstallUnderCover(Entry& entry, Raster raster, float density, Batch& batch);
    /// Art of its own is held at its first level alone while it is drawn no smaller than that level shows alike;
    /// drawn smaller, it is given its further levels.
    int LevelsFor(const Entry& entry, float density) const;
    void GiveLevels(Entry& entry, Batch& batch);
    std::optional<Placed> AddToAtlas(const Raster& raster, Batch* batch, bool mayAddAtlas);
    void EvictIdleArt(int idleFrames);
    void Vacate(Entry& entry);
    void FreeVacatedPlaces();
    std::vector<Entry*> HeldIn(const Atlas* atlas);
    size_t HeldAtlasArea() const;
    std::vector<IVec2> PackingOrder(IVec2 coming);
    Placed PackAnew(const Raster& raster);
    void PackIntoFewerAtlases();
    void FreeEmptyAtlases();
    void FitAtlasToArt(bool aheadOfLargeTexture = false);
    bool MoveArtIntoAtlasOf(int height);
    size_t AtlasArea() const;
    void ForgetIdleRequests();
    void CollectFinishedRasters();
    void DropUnusedTextures();
    void DropIdleTextures(int most, int comingArea = 0);
    void RepackAtlasesIfStale();
    void GiveBackPagesAfterBurst();
    void GiveBackPagesBeforeLargeTexture();
    void DropTexturesNotDrawnSince(int64_t since);

    /// Keyed by where each picture lies in memory, so its own order means nothing: what a walk chooses among them
    /// goes by `Entry::serial`.
    std::unordered_map<Image, Entry> entries;
    int64_t nextSerial = 0;
    std::vector<std::pair<int64_t, Image>> finishing;  ///< Art whose raster may have come, kept for its room.
    std::list<Atlas> atlases;
    std::vector<std::unique_ptr<Texture>> replaced;
    std::vector<std::pair<Atlas*, Atlas::Place>> vacated;  ///< Drawn from in this frame, so freed at the next.
    RasterWorker worker;
    Pace pace = Pace::Exact;
    float areaCap = 0;       ///< The most pixels for one image.
    int unusedAreaKept = 0;  ///< Pixels of large art not drawn lately.
    float usualScale = 1;    ///< Of the sharpness at which small art starts.
    int64_t frame = 0;
    int64_t atlasAddedAt = 0;  ///< Or packed anew.
    int64_t packedAnewAt = std::numeric_limits<int64_t>::min() / 2;
    int64_t fittedAt = std::numeric_limits<int64_t>::min() / 2;  ///< When art last moved into a lower atlas.
    int textureLimit = 0;
    size_t rasterisedSinceGivenBack = 0;          ///< Bytes of pixels.
    std::weak_ptr<const void> largeRasterWanted;  ///< The `sharperWanted` of the large art being rasterised.
    bool covered = false;
    int64_t coveredAt = std::numeric_limits<int64_t>::min() / 2;    ///< The last frame drawn before the cover came.
    bool coverGone = false;                                         ///< Since the last frame began.
    int64_t uncoveredAt = std::numeric_limits<int64_t>::min() / 2;  ///< The first frame drawn without the cover.
};

}  // namespace brambleton
