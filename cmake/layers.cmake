# The layers of the code, from the bottom up. Each layer is a target whose include path reaches only its own folders and
# those of the layers below it, so an include that goes up a layer does not compile. tools/layers/check.sh reads this
# list too, and docs/architecture.md draws it.
#
#   layer    folders under src/
set(BRAMBLETON_LAYERS engine core session world screens flow app)
set(BRAMBLETON_LAYER_engine engine)
set(BRAMBLETON_LAYER_core game/core)
set(BRAMBLETON_LAYER_session game/net game/input game/online)
set(BRAMBLETON_LAYER_world game/stage game/character game/pieces game/scenery game/saves)
set(BRAMBLETON_LAYER_screens game/cursors game/menus game/hud game/tablet game/levelshare game/twitch)
set(BRAMBLETON_LAYER_flow game/match game/lobby game/platform game/debug)
set(BRAMBLETON_LAYER_app app server)

