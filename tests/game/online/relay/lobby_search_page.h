#pragma once

namespace brambleton {

/// The lobby browser's page of the online menu without its book: two rows, the count and the two page buttons.
inline constexpr const char* LobbySearchPage = R"(
<object name="Browser" layer="UI">
  <Canvas/>
  <UiRect size="2100 1680"/>
  <SteamLobbySearchList SearchResultTemplate="menus/book/parts/lobby_row" ResultListPositions="Row0, Row1"
      NextButton="Later" BackButton="Earlier" NumberPublicGamesFound="Found"/>
  <object name="Found"><UiRect/><Label/><PickableNetworkButton job="NumPublicGamesFound"/></object>
  <object name="Earlier"><UiRect/><PickableNetworkButton job="Prev"/></object>
  <object name="Later"><UiRect/><PickableNetworkButton job="Next"/></object>
  <object name="Row0" position="0 200"/>
  <object name="Row1" position="0 0"/>
</object>)";

}  // namespace brambleton
