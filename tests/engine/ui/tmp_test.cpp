/*
 * Puts the showcase interface on a 1920 by 1080 screen, overfills its text field and selects the
 * last two characters, then takes a screenshot and prints the draw calls and the cost of finding
 * the topmost canvas element at a point.
 */
#include "support/engine_test.h"
#include "engine/ui/text_field.h"
#include "engine/ui/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/renderer.h"
namespace brambleton { using Tmp = EngineTest;
TEST_F(Tmp, Shot) { Screen::SetSize({1920,1080});
 Spawn(R"(<object name="C" position="0 0 -250"><Camera orthographic="true" background="#a8dcf0"/></object>)");
 auto o = Template<>("ui/showcase").Instantiate(); RunFrames(5);
 o->FindInChildren<TextField>()->Focus(); Type("A very long name that runs well past the end of its little box"); Hold(KeyCode::LeftShift); Tap(KeyCode::LeftArrow);Tap(KeyCode::LeftArrow);
 Screenshot("ui"); printf("calls %d\n", Renderer::LastStatistics().drawCalls);
 auto t=std::chrono::steady_clock::now(); for(int i=0;i<1000;i++) Canvas::TopmostAt({500,500});
 // The total is in milliseconds for 1000 calls, so the same number is microseconds for one call:
 // 2.5 ms in all is 2.5 us each.
 printf("hit us %f\n", std::chrono::duration<double,std::milli>(std::chrono::steady_clock::now()-t).count());
}}
