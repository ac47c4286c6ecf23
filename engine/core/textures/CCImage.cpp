// Decoded images and PNG and JPEG writing.
#include "engine/core/textures/CCImage.h"

#include <jpeglib.h>
#include <png.h>
#include <setjmp.h>
#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/base/CCLog.h"
#include "engine/core/platform/CCFileUtils.h"

namespace cocos2d {

namespace {
// Converts between encoded PNG or JPEG bytes and rows of 8-bit RGB or RGBA pixels. A file goes
// through the installed reader or is read here, its signature picks the decoder, and the decoded
// pixels replace the image's own only on success. The pixels live either in a private vector or in
// a shared read-only one, and the accessors move between the two states, copying shared pixels
// before handing them out for writing. Saving runs the other way, with the file name's ending
// choosing the encoder. Errors inside libpng and libjpeg come back as a jump and turn into false.
const int kMaxImageSide = 16384;
std::atomic<CCImage::FileReader> g_fileReader{nullptr};

// setjmp-based libpng error handling: everything the jump could skip lives in the caller.
bool writePng(FILE* file, const unsigned char* rows, int width, int height, int srcChannels, bool toRgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng returns here a second time when a later call fails, so this must be set before any
  // writing. The file stays open for the caller to close.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  bool keepAlpha = srcChannels == 4 && !toRgb;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (srcChannels == 4 && !keepAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // strips the 4th byte
  // Rows are stepped by the source's channel count even when alpha is dropped: 10 RGBA pixels take
  // 40 bytes here while 30 go to the encoder.
  const size_t stride = static_cast<size_t>(width) * srcChannels;
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rows + stride * y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
struct JpegWriteError {
  jpeg_error_mgr base;
  jmp_buf jump;
};

// The cast holds because `base` is the first member, so the address libjpeg keeps in `err` is also
// that of the whole struct. libjpeg's default handler would end the process; the jump lets the
// writer return false.
void jpegWriteFail(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegWriteError*>(cinfo->err)->jump, 1); }

// Baseline JPEG of quality 90; alpha is dropped. `row` is the caller's, so the error jump
// bypasses no destructor.
bool writeJpeg(FILE* file, const unsigned char* pixels, int width, int height, int srcChannels,
               std::vector<unsigned char>* row) {
  jpeg_compress_struct cinfo;
  JpegWriteError error;
  cinfo.err = jpeg_std_error(&error.base);
  error.base.error_exit = jpegWriteFail;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // One RGB row, reused for each scanline, since the encoder was told to expect 3 components
  // whatever the source has.
  row->assign(static_cast<size_t>(width) * 3, 0);
  const size_t stride = static_cast<size_t>(width) * srcChannels;
  while (cinfo.next_scanline < cinfo.image_height) {
    const unsigned char* src = pixels + stride * cinfo.next_scanline;
    // Copies the first three bytes of each pixel. With RGBA input, pixel 1 is read from bytes 4 to
    // 6 and lands in bytes 3 to 5 of the row.
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) (*row)[static_cast<size_t>(x) * 3 + c] = src[x * srcChannels + c];
    JSAMPROW rows[1] = {row->data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

bool endsWith(const std::string& text, const char* suffix) {
  // The length test comes first so that the pointer never starts before the text: a name of 3
  // characters cannot match a suffix of 4.
  const size_t n = strlen(suffix);
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

struct PngSource {
  const unsigned char* data;
  size_t len;
  size_t pos;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
  PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // Compares with what remains rather than adding to `pos`, so a huge count cannot wrap. With 100
  // bytes and `pos` at 90, a request for 20 exceeds the 10 left and jumps out of the decoder.
  if (count > source->len - source->pos) png_error(png, "truncated");
  memcpy(out, source->data + source->pos, count);
  source->pos += count;
}

void quietPngWarning(png_structp, png_const_charp) {}

// Decodes to 8-bit RGB or RGBA rows. Everything the error jump could skip is owned by the
// caller (`pixels`), so no destructor is bypassed.
bool decodePng(const unsigned char* data, size_t len, std::vector<unsigned char>* pixels, std::vector<png_bytep>* rows,
               int* width, int* height, bool* alpha) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource source{data, len, 0};
  // Errors from here on land in this branch, including those raised by readPngBytes and by the
  // size and channel checks below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, readPngBytes);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  // Checked before the pixel buffer is sized. The limit also keeps both sides within the unsigned
  // short fields of CCImage.
  if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) png_error(png, "size");
  const int colorType = png_get_color_type(png, info);
  // These requests bring the different PNG layouts to 8-bit RGB or RGBA: 16-bit samples are
  // reduced, palette and gray become colour, and a tRNS chunk becomes an alpha channel. They take
  // effect at png_read_update_info, so they must come before it, and the channel count must be
  // asked for after it.
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int channels = png_get_channels(png, info);
  if (channels != 3 && channels != 4) png_error(png, "channels");
  const size_t stride = static_cast<size_t>(w) * channels;
  pixels->assign(stride * h, 0);
  // An interlaced image is filled in over several passes, so libpng needs pointers to all rows at
  // once. They point into `pixels`, which must not be resized until reading ends.
  rows->resize(h);
  for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = pixels->data() + stride * y;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  *alpha = channels == 4;
  return true;
}

struct JpegError {
  jpeg_error_mgr base;
  jmp_buf jump;
};

void jpegFail(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void jpegQuiet(j_common_ptr, int) {}

bool decodeJpeg(const unsigned char* data, size_t len, std::vector<unsigned char>* pixels, int* width, int* height) {
  jpeg_decompress_struct cinfo;
  JpegError error;
  cinfo.err = jpeg_std_error(&error.base);
  error.base.error_exit = jpegFail;
  // Keeps libjpeg's warnings and trace messages off the error output; fatal errors still go
  // through jpegFail.
  error.base.emit_message = jpegQuiet;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(len));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) longjmp(error.jump, 1);
  // Reading the header sets a default output colour space, so this choice has to follow it and
  // precede the start of decompression.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > kMaxImageSide ||
      cinfo.output_height > kMaxImageSide || cinfo.output_components != 3)
    longjmp(error.jump, 1);
  const size_t stride = static_cast<size_t>(cinfo.output_width) * 3;
  pixels->assign(stride * cinfo.output_height, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels->data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  *width = static_cast<int>(cinfo.output_width);
  *height = static_cast<int>(cinfo.output_height);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// The length is tested first because the comparison reads 8 bytes; png_sig_cmp gives 0 for a
// match.
bool isPng(const unsigned char* data, size_t len) { return len >= 8 && png_sig_cmp(data, 0, 8) == 0; }
bool isJpeg(const unsigned char* data, size_t len) {
  return len >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

}  // namespace

bool CCImage::initWithImageFile(const char* path, EImageFormat imageType) {
  if (!path) return false;
  // The reader replaces the whole read. It can call readImageFile itself, which does not come back
  // through here.
  if (FileReader reader = g_fileReader.load()) return reader(this, path, imageType);
  return readImageFile(path, imageType);
}

void CCImage::setFileReader(FileReader reader) { g_fileReader = reader; }

unsigned char* CCImage::getData() {
  // Turns a shared image back into one with its own pixels, so writes through the returned pointer
  // do not reach other holders.
  if (m_shared) {
    m_data = *m_shared;
    m_shared.reset();
  }
  return m_data.empty() ? nullptr : m_data.data();
}

const unsigned char* CCImage::getData() const {
  if (m_shared) return m_shared->empty() ? nullptr : m_shared->data();
  return m_data.empty() ? nullptr : m_data.data();
}

// Moves the image's own pixels into shared storage without copying them; a second call returns the
// same pointer. Clearing afterwards guarantees `m_data` is empty, which a move alone does not
// promise.
CCImage::SharedPixels CCImage::shareData() {
  if (!m_shared && !m_data.empty()) m_shared = std::make_shared<const std::vector<unsigned char>>(std::move(m_data));
  m_data.clear();
  return m_shared;
}

CCImage::SharedPixels CCImage::takeSharedData() {
  // This local reference keeps the pixels alive while the image lets go of its own.
  SharedPixels pixels = shareData();
  m_shared.reset();
  m_nWidth = 0;
  m_nHeight = 0;
  m_bHasAlpha = false;
  return pixels;
}

bool CCImage::initWithSharedData(SharedPixels pixels, int width, int height, bool hasAlpha) {
  if (!pixels) return false;
  const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * (hasAlpha ? 4 : 3);
  // For 2 x 2 RGBA, 16 bytes are needed: exactly 16 are shared, 20 have their first 16 copied, and
  // 12 are refused by initWithRawData. A negative side makes `needed` meaningless, but the sign
  // tests come before it is compared.
  if (width <= 0 || height <= 0 || pixels->size() != needed)
    return initWithRawData(pixels->data(), pixels->size(), width, height, hasAlpha);
  if (width > kMaxImageSide || height > kMaxImageSide) return false;
  m_data = std::vector<unsigned char>();
  m_shared = std::move(pixels);
  m_nWidth = static_cast<unsigned short>(width);
  m_nHeight = static_cast<unsigned short>(height);
  m_bHasAlpha = hasAlpha;
  return true;
}

std::vector<unsigned char> CCImage::takeData() {
  std::vector<unsigned char> data;
  // Shared pixels are read-only and may have other holders, so they are copied; the image's own
  // are swapped out without a copy.
  if (m_shared) {
    data = *m_shared;
    m_shared.reset();
  } else {
    data.swap(m_data);
  }
  m_nWidth = 0;
  m_nHeight = 0;
  m_bHasAlpha = false;
  return data;
}

bool CCImage::readImageFile(const char* path, EImageFormat imageType) {
  if (!path) return false;
  unsigned long size = 0;
  // The buffer is owned here and freed on every return; the decoders keep no pointer into it.
  std::unique_ptr<unsigned char[]> data(CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size));
  if (!data || size == 0) {
    CCLog("CCImage::initWithImageFile: cannot read %s", path);
    return false;
  }
  // The length is passed on as an int, so larger files are refused before the cast. A raw-data
  // hint becomes unknown because no dimensions are given here, which leaves the signature to
  // decide.
  if (size > static_cast<unsigned long>(INT32_MAX) ||
      !initWithImageData(data.get(), static_cast<int>(size), imageType == kFmtRawData ? kFmtUnKnown : imageType)) {
    CCLog("CCImage::initWithImageFile: %s is not a readable PNG or JPEG image", path);
    return false;
  }
  return true;
}

bool CCImage::initWithImageData(void* data, int dataLen, EImageFormat imageType, int width, int height,
                                int bitsPerComponent) {
  if (!data || dataLen <= 0) return false;
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  const size_t len = static_cast<size_t>(dataLen);
  if (imageType == kFmtRawData) {
    if (bitsPerComponent != 8) return false;
    return initWithRawData(bytes, len, width, height, true);
  }
  // The signature decides; the format argument is only a hint.
  if (isPng(bytes, len)) return initWithPngData(bytes, len);
  if (isJpeg(bytes, len)) return initWithJpgData(bytes, len);
  return false;
}

// Decodes into locals and swaps them in only on success, so a failed decode leaves the current
// pixels and sizes as they were.
bool CCImage::initWithPngData(const unsigned char* data, size_t len) {
  std::vector<unsigned char> pixels;
  std::vector<png_bytep> rows;
  int w = 0, h = 0;
  bool alpha = false;
  if (!decodePng(data, len, &pixels, &rows, &w, &h, &alpha)) return false;
  m_data.swap(pixels);
  m_shared.reset();
  m_nWidth = static_cast<unsigned short>(w);
  m_nHeight = static_cast<unsigned short>(h);
  m_bHasAlpha = alpha;
  return true;
}

bool CCImage::initWithJpgData(const unsigned char* data, size_t len) {
  std::vector<unsigned char> pixels;
  int w = 0, h = 0;
  if (!decodeJpeg(data, len, &pixels, &w, &h)) return false;
  m_data.swap(pixels);
  m_shared.reset();
  m_nWidth = static_cast<unsigned short>(w);
  m_nHeight = static_cast<unsigned short>(h);
  m_bHasAlpha = false;
  return true;
}

bool CCImage::initWithRawData(const unsigned char* data, size_t dataLen, int width, int height, bool hasAlpha) {
  if (!data || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * (hasAlpha ? 4 : 3);
  if (dataLen < needed) return false;
  // Takes only the bytes the sizes call for; anything after them is ignored.
  m_data.assign(data, data + needed);
  m_shared.reset();  // after the copy: the data may be the shared pixels themselves
  m_nWidth = static_cast<unsigned short>(width);
  m_nHeight = static_cast<unsigned short>(height);
  m_bHasAlpha = hasAlpha;
  return true;
}

bool CCImage::saveToFile(const char* filePath, bool isToRGB) {
  // The cast picks the const getData, so saving shared pixels does not copy them.
  const unsigned char* pixels = static_cast<const CCImage*>(this)->getData();
  if (!filePath || !pixels) return false;
  const std::string path = filePath;
  const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
  if (!jpeg && !endsWith(path, ".png")) {
    CCLog("CCImage::saveToFile: only PNG and JPEG files are written (%s)", filePath);
    return false;
  }
  FILE* file = fopen(filePath, "wb");
  if (!file) {
    CCLog("CCImage::saveToFile: cannot open %s", filePath);
    return false;
  }
  const int channels = m_bHasAlpha ? 4 : 3;
  std::vector<unsigned char> row;
  bool ok = jpeg ? writeJpeg(file, pixels, m_nWidth, m_nHeight, channels, &row)
                 : writePng(file, pixels, m_nWidth, m_nHeight, channels, isToRGB);
  // Closing flushes buffered output, so a full disk may show up only here. The file must also be
  // closed before a failed one is removed.
  if (fclose(file) != 0) ok = false;
  if (!ok) {
    CCLog("CCImage::saveToFile: writing %s failed", filePath);
    remove(filePath);
  }
  return ok;
}

}  // namespace cocos2d
