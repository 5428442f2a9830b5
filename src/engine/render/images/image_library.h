#pragma once

/// SDL_image, which the program opens rather than links (see lazy_library.h).
namespace brambleton::ImageLibrary {

/// Opens it now, as when the main thread would otherwise wait, so that the first picture read does not pay for it.
void Open();

}  // namespace brambleton::ImageLibrary
