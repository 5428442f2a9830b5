/*
 * Writes out the attachment groups of the scene and cross-checks their pointers without changing
 * them. On a key press the component first logs the text that Dump builds, then runs the sanity
 * checks, which log a warning for a mismatch. Groups are found through the placeables that hold
 * them, since no other list of groups is consulted. The dump goes from group to links to nodes,
 * and the checks compare relations from both ends. The helpers print missing pieces as text, so a
 * broken group can still be described.
 */
#include "game/debug/group_debug_print.h"

#include "engine/input/keyboard.h"
#include "engine/scene/scene.h"
#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/placeable.h"

namespace brambleton {

REGISTER_COMPONENT(GroupDebugPrint);

namespace {

// A set piece gets an S after its ID: piece 12 named Crate reads "[12S] Crate".
std::string IdThenName(const Placeable* piece) {
    if (!piece) return "<null>";
    return fmt::format("[{}{}] {}", piece->ID, piece->isSetPiece ? "S" : "", piece->GetObject().Name());
}

std::string NameThenId(const Placeable* piece) {
    return piece ? fmt::format("{} [{}]", piece->GetObject().Name(), piece->ID) : "NULL";
}

std::string NodeName(const AttachmentNode& node) {
    return node.Piece ? node.Piece->UsefulName() : "<null>";
}

void Warn(const std::string& finding) {
    Log::Warning("Sanity Check Warning: {}", finding);
}

// Many pieces can share one group, so the set keeps each group once. A group that no piece points
// to does not show up.
OrderedSet<const AttachmentGroup*> GroupsInScene() {
    OrderedSet<const AttachmentGroup*> groups;
    for (const Placeable* piece : Scene::FindAll<Placeable>()) {
        if (piece->Group) groups.insert(&*piece->Group);
    }
    return groups;
}

std::string DescribeHead(const AttachmentGroup& group) {
    std::string text;
    if (const Placeable* top = group.TopParent()) {
        text = fmt::format("Group {} of {}\n", group.id, IdThenName(top));
        // Compares addresses, not ids: the top parent must hold this very group object.
        if (top->Group.get() != &group) {
            text +=
                fmt::format("WARNING: Group {}'s top parent is not in the group! ({})\n", group.id, top->UsefulName());
        }
    } else {
        text = fmt::format("Non-mobile group {}\n", group.id);
    }
    if (group.id == -1) text += "WARNING: Group was deleted but is still in use by a placeable.\n";
    return text;
}

std::string DescribeNode(const AttachmentNode& node) {
    std::string text = fmt::format("\tNode {}\n", NodeName(node));
    for (const AttachmentLink& link : node.Links) {
        if (link.Top && link.Bottom)
            text += fmt::format("\t\t{} <-> {}\n", NodeName(*link.Top), NodeName(*link.Bottom));
    }
    return text;
}

std::string DescribeLinks(const AttachmentGroup& group) {
    std::string text;
    OrderedSet<const AttachmentNode*> nodes;
    for (const AttachmentLink& link : group.links) {
        // GetLinkInfo and the node checks below dereference both ends, so a half-empty link is
        // noted and skipped.
        if (!link.Top || !link.Bottom) {
            text += "\tLink: (Exception!)\n";
            continue;
        }
        text += GroupDebugPrint::GetLinkInfo(link);
        for (const AttachmentNode* node : {link.Top, link.Bottom}) {
            nodes.insert(node);
            // A link belongs in the group's list and in the lists of both its nodes; this catches
            // a node that lacks it.
            if (!Contains(node->Links, link)) text += fmt::format("\t\t\t(not in links for {}!)\n", NodeName(*node));
        }
    }
    text += "Per-node links:\n";
    for (const AttachmentNode* node : nodes) text += DescribeNode(*node);
    return text;
}

// Checks parent and child pointers in both directions. The loop catches a child that names another
// parent; the test after it catches a piece whose parent does not list it, which the loop cannot
// see from the parent's side.
void CheckFamily(Placeable& piece) {
    for (int index = 0; index < Count(piece.ChildPieces); ++index) {
        const Placeable* child = piece.ChildPieces[index];
        if (!child) {
            Warn(fmt::format("{} has null child at index {}", NameThenId(&piece), index));
        } else if (child->ParentPiece.Get() != &piece) {
            Warn(fmt::format("{} is child {} of {} but has a different parent piece: {}", NameThenId(child), index,
                             NameThenId(&piece), NameThenId(child->ParentPiece)));
        }
    }
    if (piece.ParentPiece && !Contains(piece.ParentPiece->ChildPieces, Ref<Placeable>(&piece))) {
        Warn(fmt::format("{} has parent {} but parent has no child entry for it", NameThenId(&piece),
                         NameThenId(piece.ParentPiece)));
    }
}

}  // namespace

void GroupDebugPrint::OnStart() {
    GetObject().KeepAcrossScenes();
}

void GroupDebugPrint::OnUpdate() {
    if (!Keyboard::WentDown(KeyCode::F2)) return;
    Log::Info("{}", Dump());
    DoSanityChecks();
}

std::string GroupDebugPrint::Dump() {
    const auto groups = GroupsInScene();
    std::string text = fmt::format("Dumping groups... (Total: {})\n\nPlaceables with groups:\n", groups.size());
    for (const Placeable* piece : Scene::FindAll<Placeable>()) {
        if (piece->Group) text += fmt::format("\t{}: {}\n", piece->UsefulName(), piece->Group->id);
    }
    text += '\n';
    for (const AttachmentGroup* group : groups) text += DescribeHead(*group) + DescribeLinks(*group) + '\n';
    return text;
}

// Both ends of the link must be non-null; their pieces may be null.
std::string GroupDebugPrint::GetLinkInfo(const AttachmentLink& link) {
    return fmt::format("\tLink:\t{} / {}\n", IdThenName(link.Top->Piece), IdThenName(link.Bottom->Piece));
}

void GroupDebugPrint::DoSanityChecks() {
    for (Placeable* piece : Scene::FindAll<Placeable>()) CheckFamily(*piece);
    for (const AttachmentGroup* group : GroupsInScene()) {
        for (const AttachmentLink& link : group->links) {
            // A piece is checked once per link end it sits on, so one with three links can give
            // the same warning three times.
            for (const AttachmentNode* node : {link.Top, link.Bottom}) {
                if (node && node->Piece) SanityCheckGroup(*node->Piece, *group);
            }
        }
    }
}

void GroupDebugPrint::SanityCheckGroup(const Placeable& piece, const AttachmentGroup& group) {
    if (piece.Group.get() == &group) return;
    Warn(fmt::format("{} is in links for group {} but has its group set to: {}", piece.UsefulName(), group.id,
                     piece.Group ? fmt::format(" group id {}", piece.Group->id) : "null"));
}

}  // namespace brambleton
