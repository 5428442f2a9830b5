#pragma once

namespace brambleton {

enum class PageTypes {
    TitlePage,
    StartPage,
    RulePage,
    InventoryPage1,
    InventoryPage2,
    InventoryPage3,
    InventoryPage4,
    InventoryPage5,
    InventoryPage6,
    InventoryPage7,
    InventoryPage8,
    InventoryPage9,
    PlayOnlinePage,
    OnlineOptionsPage,
    OptionsPage,
    TwitchOptionsPage,
    ControlsPage,
    LanguagesPage,
    AnimalStats,
    ItemStats,
    LevelStats,
    Credits,
    PausePage,
    ShareableSnapshot,
    ComputerTerminal,
    TableOfContents,
    SecondComputerTerminal,
    nonePage,
    RulesPointTypes,
    CurrentSnapshotInfo,
    TabletInterface,
    TabletInterfaceMods,  ///< No page of its own: the tablet, opened at its modifiers.
};

}  // namespace brambleton
