// The game reaches libcurl only when it first makes a request, not when it starts: the library and the thirty-odd that
// it brings (TLS, Kerberos, LDAP, SSH...) would otherwise be mapped and relocated before the first picture, and each
// of them lengthens every symbol lookup of the graphics driver that is loaded after them. So the program does not link
// libcurl; it defines the functions of libcurl that the HTTP client calls, and each forwards to the library's own,
// which the first call loads.
#define CURL_DISABLE_TYPECHECK  // The checks are macros named like the functions that this file defines.
#include <curl/curl.h>

#include <cstdarg>
#include <cstdlib>

#include "engine/system/os/lazy_library.h"

namespace {

constexpr const char* LibraryName = "libcurl.so.4";

/// Of what libcurl brings, GnuTLS serves only the streaming and directory protocols, which the game never speaks (its
/// TLS is OpenSSL's), yet it would set itself up as it loads; whatever uses it sets it up on demand. Told so before
/// `main`, while no other thread can be reading the environment.
[[maybe_unused]] const int gnuTlsLeftIdle = setenv("GNUTLS_NO_IMPLICIT_INIT", "1", 0);

template <typename Function>
Function Find(const char* name) {
    return reinterpret_cast<Function>(brambleton::LazyLibrary::Find(LibraryName, name));
}

}  // namespace

#define FORWARD(Result, name, parameters, arguments) \
    FORWARD_TO_LIBRARY(LibraryName, Result, name, parameters, arguments)

FORWARD(CURLcode, curl_global_init, (long flags), (flags))
FORWARD(CURL*, curl_easy_init, (), ())
FORWARD(void, curl_easy_cleanup, (CURL * handle), (handle))
FORWARD(const char*, curl_easy_strerror, (CURLcode code), (code))
FORWARD(CURLM*, curl_multi_init, (), ())
FORWARD(CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))
FORWARD(CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* handle), (multi, handle))
FORWARD(CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* handle), (multi, handle))
FORWARD(CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running))
FORWARD(CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left))
FORWARD(const char*, curl_multi_strerror, (CURLMcode code), (code))
FORWARD(curl_mime*, curl_mime_init, (CURL * handle), (handle))
FORWARD(void, curl_mime_free, (curl_mime * mime), (mime))
FORWARD(curl_mimepart*, curl_mime_addpart, (curl_mime * mime), (mime))
FORWARD(CURLcode, curl_mime_name, (curl_mimepart * part, const char* name), (part, name))
FORWARD(CURLcode, curl_mime_filename, (curl_mimepart * part, const char* name), (part, name))
FORWARD(CURLcode, curl_mime_type, (curl_mimepart * part, const char* type), (part, type))
FORWARD(CURLcode, curl_mime_data, (curl_mimepart * part, const char* data, size_t size), (part, data, size))
FORWARD(curl_slist*, curl_slist_append, (curl_slist * list, const char* text), (list, text))
FORWARD(void, curl_slist_free_all, (curl_slist * list), (list))

/// An option's number tells the type of its value, as libcurl reads it.
extern "C" CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    static const auto own = Find<decltype(&curl_easy_setopt)>("curl_easy_setopt");
    va_list values;
    va_start(values, option);
    CURLcode result = CURLE_OK;
    switch (option / 10'000 * 10'000) {
        case CURLOPTTYPE_LONG: result = own(handle, option, va_arg(values, long)); break;
        case CURLOPTTYPE_OFF_T: result = own(handle, option, va_arg(values, curl_off_t)); break;
        case CURLOPTTYPE_FUNCTIONPOINT: result = own(handle, option, va_arg(values, void (*)())); break;
        default: result = own(handle, option, va_arg(values, void*)); break;  // objects, texts, lists and blobs
    }
    va_end(values);
    return result;
}

/// Every kind of information is written through a pointer.
extern "C" CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    static const auto own = Find<decltype(&curl_easy_getinfo)>("curl_easy_getinfo");
    va_list values;
    va_start(values, info);
    const CURLcode result = own(handle, info, va_arg(values, void*));
    va_end(values);
    return result;
}
