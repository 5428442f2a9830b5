#pragma once

#include <vector>

#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class Label;
class TabletButton;
class TabletSubdialogController;

/// The pages of controller diagrams, of which only those meant for this platform are shown. The last one tells how to
/// sign in.
class TabletControllerDiagram : public Component {
public:
    void Describe(Fields& fields) override;

    void OnClickNext(PickCursor* cursor);
    void OnClickPrev(PickCursor* cursor);
    void OnSignInRequired();
    void SetPageIndicator(int number);

    int CurrentIndex() const { return currentIdx; }
    int PageCount() const { return static_cast<int>(subdialogsOnPlatform.size()); }

private:
    void OnCreate() override;
    void GoTo(int index, bool forward, std::string_view sound);

    Ref<TabletSubdialogController> subdialogController;
    std::vector<Ref<Object>> subdialogs;
    std::vector<Ref<Object>> subdialogsOnPlatform;
    int currentIdx = 0;
    Ref<TabletButton> prevControllerButton;
    Ref<TabletButton> nextControllerButton;
    Ref<Label> pageNumberIndicator;
};

/// Help and controls: rotate turns the diagram's pages, back leaves a sub-page.
class TabletHelpScreen : public TabletScreen {
public:
    void Describe(Fields& fields) override;

    void OnSignInRequired();
    bool OnPressBack(PickCursor* cursor) override;
    bool OnRotateLeft(PickCursor* cursor) override;
    bool OnRotateRight(PickCursor* cursor) override;

private:
    Ref<TabletSubdialogController> subdialogController;
    Ref<TabletControllerDiagram> helpDiagramController;
};

}  // namespace brambleton
