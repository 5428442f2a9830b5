/*
 * Runs ImGui on top of SDL and the batcher. Enabled panels sit in a shared list; `DrawAll` opens
 * an ImGui frame, lets them emit widgets, then turns the resulting triangles into batch polygons.
 * Input comes in separately, through an SDL event watch that writes into ImGui's IO state for the
 * next frame to read. Key and button releases are held back until the frame has been rendered.
 */
#include "engine/render/debug/overlay_panel.h"

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

#include "engine/render/batch.h"
#include "engine/render/screen.h"
#include "engine/scene/lifecycle/guard.h"

namespace brambleton {
namespace {

std::vector<Ref<OverlayPanel>> panels;

constexpr std::pair<ImGuiKey, SDL_Scancode> EditingKeys[] = {
    {ImGuiKey_Tab, SDL_SCANCODE_TAB},          {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
    {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT}, {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
    {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},   {ImGuiKey_Home, SDL_SCANCODE_HOME},
    {ImGuiKey_End, SDL_SCANCODE_END},          {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
    {ImGuiKey_Enter, SDL_SCANCODE_RETURN},     {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
    {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},    {ImGuiKey_A, SDL_SCANCODE_A}};

/// Feeds ImGui with SDL's events and draws its lists through the batcher.
class Overlay {
public:
    static Overlay& Instance() {
        // Built on first use, so there is no ImGui context, font texture or event watch until some
        // panel first shows.
        static Overlay overlay;
        return overlay;
    }

    void BeginFrame() {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(Screen::WindowSize().x, Screen::WindowSize().y);
        // ImGui demands a positive time step, so a zero delta is raised to a ten-thousandth of a
        // second.
        io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
        io.KeyCtrl = SDL_GetModState() & KMOD_CTRL;
        io.KeyShift = SDL_GetModState() & KMOD_SHIFT;
        ImGui::NewFrame();
    }

    void EndFrame(IVec2 targetSize) {
        ImGui::Render();
        // Has to come after the widgets have run: they see the key held in this frame, and the
        // next `NewFrame` sees it let go.
        ApplyReleases();
        const ImDrawData& data = *ImGui::GetDrawData();
        // Bottom and top are swapped because ImGui's y runs downward from the upper left corner.
        Batch batch(glm::ortho(0.0f, data.DisplaySize.x, data.DisplaySize.y, 0.0f), targetSize);
        for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) {
            for (const ImDrawCmd& command : list->CmdBuffer) Draw(batch, *list, command);
        }
    }

private:
    Overlay() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither loads nor saves window positions.
        io.IniFilename = nullptr;
        // ImGui looks these keys up in `KeysDown`, which `Hear` indexes by scancode, so the map
        // must hold scancodes and not key codes.
        for (auto [key, scancode] : EditingKeys) io.KeyMap[key] = scancode;

        unsigned char* pixels = nullptr;
        IVec2 size;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &size.x, &size.y);
        font = std::make_unique<Texture>(size, Texture::Format::Coverage);
        font->Write({0, 0}, size, pixels);

        // SDL calls a watch as each event is queued and ignores what it returns, so the overlay
        // listens without taking events from the game.
        SDL_AddEventWatch(
            [](void* self, SDL_Event* event) {
                if (!panels.empty()) static_cast<Overlay*>(self)->Hear(*event);
                return 0;
            },
            this);
    }

    void Hear(const SDL_Event& event) {
        ImGuiIO& io = ImGui::GetIO();
        switch (event.type) {
            case SDL_MOUSEMOTION: io.MousePos = ImVec2(event.motion.x, event.motion.y); break;
            // Added up, since several wheel events can arrive before ImGui reads and clears the
            // sum.
            case SDL_MOUSEWHEEL: io.MouseWheel += event.wheel.y; break;
            case SDL_TEXTINPUT: io.AddInputCharactersUTF8(event.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) Press(io.MouseDown[0], event.button.state);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: Press(io.KeysDown[event.key.keysym.scancode], event.key.state); break;
        }
    }

    /// A release waits for the end of the frame, or ImGui would miss a tap within one frame.
    void Press(bool& held, bool down) {
        // A new press cancels a release still waiting, so up and then down within one frame leaves
        // the key held. It also keeps a pointer from being listed twice.
        std::erase(releases, &held);
        if (down) {
            held = true;
        } else {
            releases.push_back(&held);
        }
    }

    void ApplyReleases() {
        for (bool* held : std::exchange(releases, {})) *held = false;
    }

    void Draw(Batch& batch, const ImDrawList& list, const ImDrawCmd& command) const {
        const ImVec4& clip = command.ClipRect;
        // ImGui gives the clip as two corners, not as a corner and a size.
        batch.SetClip(Rect{{clip.x, clip.y}, {clip.z, clip.w}});
        auto corner = [&](unsigned index) {
            const ImDrawVert& vertex = list.VtxBuffer[list.IdxBuffer[command.IdxOffset + index]];
            const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
            return Batch::Vertex{
                {vertex.pos.x, vertex.pos.y, 0}, {vertex.uv.x, vertex.uv.y}, {color.x, color.y, color.z, color.w}};
        };
        // Three indices make a triangle, and `IdxOffset` is where this command starts in the index
        // buffer its list shares.
        for (unsigned index = 0; index < command.ElemCount; index += 3) {
            batch.DrawPolygon(*font, std::array{corner(index), corner(index + 1), corner(index + 2)});
        }
    }

    std::unique_ptr<Texture> font;
    std::vector<bool*> releases;
};

}  // namespace

void OverlayPanel::DrawAll(IVec2 targetSize) {
    // A leftover null reference counts as showing nothing. Leaving here also keeps `Instance` from
    // being built.
    if (std::ranges::none_of(panels, [](const Ref<OverlayPanel>& panel) { return panel && panel->Showing(); })) return;
    Overlay::Instance().BeginFrame();
    // Walks a copy, because a panel may enable or disable panels while it runs. Once one panel
    // shows, the others are run too, even those whose `Showing` is false.
    for (const Ref<OverlayPanel>& panel : std::vector(panels)) {
        if (panel) Guard(panel, "The overlay", [&] { panel->OnOverlay(); });
    }
    Overlay::Instance().EndFrame(targetSize);
}

void OverlayPanel::OnEnable() {
    panels.push_back(this);
}
void OverlayPanel::OnDisable() {
    std::erase(panels, Ref(this));
}

}  // namespace brambleton
