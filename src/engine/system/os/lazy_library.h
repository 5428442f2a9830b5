#pragma once

/// Libraries that the program does not link but opens at the first call of one of their functions. A library that is
/// linked is mapped and relocated before `main`, with all that it brings, and every symbol lookup of a library loaded
/// later (the graphics driver's thousands) walks it first. One that only serves the first picture's later steps, or
/// not the first picture at all, waits: a file of forwarders defines each function that the game calls, under the
/// library's own name and type, and each finds the library's own at its first call.
namespace brambleton::LazyLibrary {

/// Opens the library of that file name unless it is open. Throws if it cannot.
void Open(const char* library);

/// The library's own function of that name, opening the library first if need be. Throws if either is missing.
void* Find(const char* library, const char* function);

}  // namespace brambleton::LazyLibrary

/// Defines `name` to call the function of that name in `library`, which it finds at its first call.
#define FORWARD_TO_LIBRARY(library, Result, name, parameters, arguments)                                          \
    extern "C" Result name parameters {                                                                           \
        static const auto own = reinterpret_cast<decltype(&name)>(brambleton::LazyLibrary::Find(library, #name)); \
        return own arguments;                                                                                     \
    }
