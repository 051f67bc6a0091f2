// The one translation unit that compiles the stb libraries: image decoding (downloaded pictures),
// PNG writing (screenshots) and font rasterising. Everything else includes the headers only.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
