// Looks at and types into an X display the way a player would, for benchmarks that start a game as a program.
//
//     x_probe picture SECONDS       waits for the screen to show something other than one flat colour, and prints the
//                                   wall-clock time it did in nanoseconds (CLOCK_REALTIME); exits 1 if it never does
//     x_probe shot FILE.png         saves the screen
//     x_probe key KEYSYM down|up    presses or lets go a key, through the server's XTEST extension
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <arpa/inet.h>
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

// The monotonic clock serves for deadlines, as setting the system's time cannot move it; the
// real-time one gives stamps that other programs can compare with their own.
static int64_t Now(clockid_t clock) {
    struct timespec now;
    clock_gettime(clock, &now);
    return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

// Takes the whole root window, and so whatever is on the screen. The caller destroys the image,
// and must expect NULL when the grab fails.
static XImage* Grab(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes size;
    XGetWindowAttributes(display, root, &size);
    return XGetImage(display, root, 0, 0, size.width, size.height, AllPlanes, ZPixmap);
}

// Compares every second pixel of every second row with the top left one, about a quarter of the
// screen, and stops at the first that differs.
static int IsFlat(XImage* image) {
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < image->height; y += 2)
        for (int x = 0; x < image->width; x += 2)
            if (XGetPixel(image, x, y) != first) return 0;
    return 1;
}

static int WaitForPicture(Display* display, double seconds) {
    const int64_t giveUp = Now(CLOCK_MONOTONIC) + (int64_t)(seconds * 1e9);
    while (Now(CLOCK_MONOTONIC) < giveUp) {
        XImage* image = Grab(display);
        // Stamped before the pixels are scanned, so that the scan does not add to the time
        // reported.
        const int64_t at = Now(CLOCK_REALTIME);
        // A failed grab counts as flat, so the loop simply tries again until the deadline.
        const int flat = !image || IsFlat(image);
        if (image) XDestroyImage(image);
        if (!flat) {
            printf("%lld\n", (long long)at);
            return 0;
        }
        // Five milliseconds between looks leave the processor to the program being measured, at
        // the price of seeing the picture that much later.
        usleep(5000);
    }
    return 1;
}

// PNG stores its numbers big-endian, hence htonl. The length counts the data alone, not the type
// or the checksum: 13 for the header.
static void Chunk(FILE* out, const char* type, const unsigned char* data, uint32_t length) {
    const uint32_t bigLength = htonl(length);
    fwrite(&bigLength, 4, 1, out);
    fwrite(type, 1, 4, out);
    if (length) fwrite(data, 1, length, out);
    uLong crc = crc32(0, (const Bytef*)type, 4);
    crc = crc32(crc, data, length);
    const uint32_t bigCrc = htonl((uint32_t)crc);
    fwrite(&bigCrc, 4, 1, out);
}

static int SavePng(Display* display, const char* path) {
    XImage* image = Grab(display);
    if (!image) return 1;
    const int width = image->width, height = image->height;
    // Each row is one filter byte and three bytes a pixel: 3841 bytes at a width of 1280.
    const size_t rowBytes = 1 + (size_t)width * 3;
    unsigned char* rows = malloc(rowBytes * height);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = rows + rowBytes * y;
        // Filter 0 means that the row's bytes are stored as they are.
        row[0] = 0;
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The mask picks the channel out and its trailing zeros say how far to shift: with a
            // mask of 0xFF0000, the pixel 0x12AB34 moves down 16 bits and gives 0x12. This counts
            // on channels of eight bits.
            row[1 + x * 3] = (pixel & image->red_mask) >> __builtin_ctzl(image->red_mask);
            row[2 + x * 3] = (pixel & image->green_mask) >> __builtin_ctzl(image->green_mask);
            row[3 + x * 3] = (pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask);
        }
    }
    XDestroyImage(image);
    // The largest size the packed data can reach, so compress2 has room enough; it then replaces
    // this with the size really used.
    uLongf packedLength = compressBound(rowBytes * height);
    unsigned char* packed = malloc(packedLength);
    compress2(packed, &packedLength, rows, rowBytes * height, 6);
    FILE* out = fopen(path, "wb");
    if (!out) return 1;
    fwrite("\x89PNG\r\n\x1a\n", 1, 8, out);
    // The last three bytes stay 0, which in PNG means deflate, the standard filters and no
    // interlacing.
    unsigned char header[13] = {0};
    const uint32_t bigWidth = htonl(width), bigHeight = htonl(height);
    memcpy(header, &bigWidth, 4);
    memcpy(header + 4, &bigHeight, 4);
    header[8] = 8;  // bits a channel
    header[9] = 2;  // RGB
    Chunk(out, "IHDR", header, sizeof header);
    Chunk(out, "IDAT", packed, (uint32_t)packedLength);
    Chunk(out, "IEND", NULL, 0);
    free(rows);
    free(packed);
    // Buffered bytes may be written only on closing, so a full disk can show up here first.
    return fclose(out) != 0;
}

/// XTEST is reached at run time, so that only its library, not its headers, need be installed.
static int PressKey(Display* display, const char* name, int down) {
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
    if (!xtest) {
        fprintf(stderr, "x_probe: %s\n", dlerror());
        return 1;
    }
    int (*fake)(Display*, unsigned int, Bool, unsigned long) =
        (int (*)(Display*, unsigned int, Bool, unsigned long))dlsym(xtest, "XTestFakeKeyEvent");
    const KeySym symbol = XStringToKeysym(name);
    // A name such as "a" becomes a symbol, and the symbol the key that carries it on this keyboard
    // layout. X key codes start at 8, so 0 can stand for no key. Only that key is pressed, without
    // Shift, even for "A".
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (!fake || !code) {
        fprintf(stderr, "x_probe: cannot press %s\n", name);
        return 1;
    }
    fake(display, code, down, CurrentTime);
    // Requests wait in a buffer on this side; this sends them and returns once the server has
    // handled them.
    XSync(display, False);
    return 0;
}

int main(int count, char** words) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "x_probe: no display\n");
        return 2;
    }
    // Wrong usage exits with 2, as a missing display does, which sets both apart from the 1 of a
    // command that failed.
    int outcome = 2;
    if (count == 3 && !strcmp(words[1], "picture"))
        outcome = WaitForPicture(display, atof(words[2]));
    else if (count == 3 && !strcmp(words[1], "shot"))
        outcome = SavePng(display, words[2]);
    else if (count == 4 && !strcmp(words[1], "key"))
        outcome = PressKey(display, words[2], !strcmp(words[3], "down"));
    else
        fprintf(stderr, "usage: x_probe picture SECONDS | shot FILE.png | key KEYSYM down|up\n");
    XCloseDisplay(display);
    return outcome;
}
