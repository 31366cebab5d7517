/*
 * Turns PNG or JPEG bytes into Color32 pixels and back, reversing the row order each way because
 * both formats store the top row first. Decode picks a path from the leading bytes: PNG goes
 * through libpng's simplified API, JPEG through libjpeg, whose errors arrive as a longjmp. The Raw
 * functions hold the matching setjmp and report a plain bool, and their callers build the Decoded
 * or the string. Decoders write `out` only once the whole image has been read, so a failed call
 * leaves it as it was.
 */
#include "engine/render/ImageCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace engine::image {
namespace {

// Returns false in every case, so a decoder can store its reason and leave in one statement; a
// null `error` drops the text.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool DecodePng(std::string_view bytes, Decoded& out, std::string* error) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
    return Fail(error, std::string("PNG: ") + img.message);
  // Read before the next line replaces the format: it tells whether the file itself had alpha,
  // while the output is RGBA either way.
  const bool alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  img.format = PNG_FORMAT_RGBA;
  const int w = static_cast<int>(img.width), h = static_cast<int>(img.height);
  // The limit is 2^28 pixels inclusive: 16384 x 16384 passes, 16385 x 16384 fails. The product is
  // taken in 64 bits so it can't wrap an int before the test.
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > (1LL << 28)) {
    png_image_free(&img);
    return Fail(error, "PNG: unsupported image size");
  }
  std::vector<png_byte> buf(PNG_IMAGE_SIZE(img));
  // Stride 0 asks for tightly packed rows, which the w * 4 offsets below count on.
  if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
    std::string why = std::string("PNG: ") + img.message;
    png_image_free(&img);
    return Fail(error, why);
  }
  out.width = w;
  out.height = h;
  out.hasAlpha = alpha;
  out.pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // With h = 3, y = 0 reads file row 2 and y = 2 reads file row 0.
    const png_byte* row = buf.data() + static_cast<size_t>(h - 1 - y) * w * 4;
    for (int x = 0; x < w; ++x)
      out.pixels[static_cast<size_t>(y) * w + x] = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
  }
  return true;
}

// `mgr` has to stay the first member: libjpeg hands back only a pointer to it, and OnJpegError
// casts that to the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit doesn't return. The text is formatted first, then control jumps
// to the setjmp of the Raw function that is running.
void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Replaces libjpeg's printing of warnings and traces; a warning alone doesn't fail the decode.
void SilentJpegMessage(j_common_ptr, int) {}

// The libjpeg state lives in this frame only; longjmp never skips a C++ destructor (none here).
bool DecodeJpegRaw(const unsigned char* data, unsigned long size, std::vector<unsigned char>& rgb, int& w, int& h,
                   char* message) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  // The error manager goes in before jpeg_create_decompress, which can already report errors
  // through it.
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  err.mgr.emit_message = SilentJpegMessage;
  // setjmp gives 0 on the first pass; a libjpeg error comes back here with 1.
  if (setjmp(err.jump)) {
    std::strncpy(message, err.message, JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  // Set after jpeg_read_header, which picks its own default, and before the start, which fixes the
  // conversion. Greyscale files come out with three channels too.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  w = static_cast<int>(cinfo.output_width);
  h = static_cast<int>(cinfo.output_height);
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > (1LL << 28) || cinfo.output_components != 3) {
    std::strncpy(message, "unsupported image", JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  rgb.resize(static_cast<size_t>(w) * h * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the target row is worked out afresh on each
    // turn.
    JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.output_scanline) * w * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool DecodeJpeg(std::string_view bytes, Decoded& out, std::string* error) {
  std::vector<unsigned char> rgb;
  int w = 0, h = 0;
  char message[JMSG_LENGTH_MAX] = {};
  if (!DecodeJpegRaw(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                     rgb, w, h, message))
    return Fail(error, std::string("JPEG: ") + message);
  out.width = w;
  out.height = h;
  out.hasAlpha = false;
  out.pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = rgb.data() + static_cast<size_t>(h - 1 - y) * w * 3;
    for (int x = 0; x < w; ++x)
      out.pixels[static_cast<size_t>(y) * w + x] = Color32(row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255);
  }
  return true;
}

// Encodes stored pixels (bottom row first) top row first. libjpeg reads the RGBA rows in place where
// it knows the layout (libjpeg-turbo's extended colour spaces: its conversion to YCbCr is the same as
// from RGB); otherwise one RGB row is made at a time.
bool EncodeJpegRaw(const Color32* pixels, int w, int h, int quality, unsigned char** mem, unsigned long* size) {
  static_assert(sizeof(Color32) == 4, "rows of RGBA bytes");
#if defined(JCS_ALPHA_EXTENSIONS)
  const bool inPlace = true;
#else
  const bool inPlace = false;
#endif
  // Has to stay above the setjmp: a jump lands after its construction, and the return there still
  // destroys it.
  std::vector<unsigned char> rgb(inPlace ? 0 : static_cast<size_t>(w) * 3);
  jpeg_compress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, mem, size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
#if defined(JCS_ALPHA_EXTENSIONS)
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBA;
#else
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
#endif
  // The defaults depend on in_color_space, so that is set first; the quality call then scales the
  // quantization tables.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const Color32* src = pixels + static_cast<size_t>(h - 1 - static_cast<int>(cinfo.next_scanline)) * w;
    JSAMPROW row = const_cast<JSAMPROW>(reinterpret_cast<const unsigned char*>(src));
    if (!inPlace) {
      unsigned char* o = rgb.data();
      for (int x = 0; x < w; ++x, o += 3) {
        o[0] = src[x].r;
        o[1] = src[x].g;
        o[2] = src[x].b;
      }
      row = rgb.data();
    }
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
// The casts matter where char is signed: there the byte 0xFF reads as -1 and wouldn't equal 0xFF.
bool IsJpeg(std::string_view b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
         static_cast<unsigned char>(b[2]) == 0xFF;
}

bool Decode(std::string_view bytes, Decoded& out, std::string* error) {
  if (IsPng(bytes)) return DecodePng(bytes, out, error);
  if (IsJpeg(bytes)) return DecodeJpeg(bytes, out, error);
  return Fail(error, "not a PNG or JPEG image");
}

std::string EncodePng(const std::vector<Color32>& pixels, int width, int height, bool withAlpha) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return {};
  const int channels = withAlpha ? 4 : 3;
  std::vector<png_byte> buf(static_cast<size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y) {
    png_byte* row = buf.data() + static_cast<size_t>(height - 1 - y) * width * channels;
    for (int x = 0; x < width; ++x) {
      const Color32& c = pixels[static_cast<size_t>(y) * width + x];
      row[x * channels] = c.r;
      row[x * channels + 1] = c.g;
      row[x * channels + 2] = c.b;
      if (withAlpha) row[x * channels + 3] = c.a;
    }
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(width);
  img.height = static_cast<png_uint_32>(height);
  img.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The first write has no buffer and only reports the size needed; the second fills a string of
  // that size.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, buf.data(), 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, buf.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

// Quality is brought into 1..100, so 0 acts as 1 and 150 as 100. Alpha is not stored.
std::string EncodeJpeg(const std::vector<Color32>& pixels, int width, int height, int quality) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return {};
  quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  std::string out;
  if (EncodeJpegRaw(pixels.data(), width, height, quality, &mem, &size)) out.assign(reinterpret_cast<char*>(mem), size);
  // jpeg_mem_dest allocates with malloc, so the buffer goes back through free; the string holds
  // its own copy by then.
  std::free(mem);
  return out;
}

}  // namespace engine::image
