#include "export/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <memory>
#include <string>

#include <jpeglib.h>

#include "ground/picture_constants.h"
#include "ground/translated_text.h"

namespace morvalin {
namespace {

// Everything the compression touches lives here, in the caller's frame, so that nothing the
// library changes is a local of the function that calls setjmp (such locals would be
// indeterminate after the longjmp).
struct Job {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errorManager;
  std::jmp_buf escape;
  int failureCode;
  unsigned char* buffer;
  unsigned long size;
  // 0 leaves the library's default density: no unit, aspect ratio 1:1.
  int dotsPerInch;
};

// libjpeg is plain C without unwind tables: a C++ exception must not pass through its frames.
// A fatal error therefore jumps back to compress(), and the failure is reported from C++ code.
void recordFatalError(j_common_ptr cinfo) {
  Job* job = static_cast<Job*>(cinfo->client_data);
  job->failureCode = cinfo->err->msg_code;
  std::longjmp(job->escape, 1);
}

// Warnings and trace messages are of no use to the user; the library would print them.
void dropMessage(j_common_ptr, int) {}
void dropOutput(j_common_ptr) {}

// Returns true when the whole stream was written into job->buffer. Only plain C data lives in
// this frame, so the longjmp skips no destructor.
bool compress(Job* job, const Bitmap* bitmap) {
  job->cinfo.err = jpeg_std_error(&job->errorManager);
  job->errorManager.error_exit = recordFatalError;
  job->errorManager.emit_message = dropMessage;
  job->errorManager.output_message = dropOutput;
  // Set before creation: jpeg_create_compress may already fail, and it keeps client_data.
  job->cinfo.client_data = job;
  if (setjmp(job->escape)) return false;

  jpeg_create_compress(&job->cinfo);
  jpeg_mem_dest(&job->cinfo, &job->buffer, &job->size);

  job->cinfo.image_width = static_cast<JDIMENSION>(bitmap->width());
  job->cinfo.image_height = static_cast<JDIMENSION>(bitmap->height());
  job->cinfo.input_components = 3;
  // The bitmap's rows are blue, green, red; this tells the library to take red from the third
  // byte. It must be set before jpeg_set_defaults, which derives the file's colour space from it.
  job->cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&job->cinfo);
  jpeg_set_quality(&job->cinfo, 90, TRUE);
  if (job->dotsPerInch > 0) {
    job->cinfo.density_unit = 1;  // dots per inch
    job->cinfo.X_density = static_cast<UINT16>(job->dotsPerInch);
    job->cinfo.Y_density = static_cast<UINT16>(job->dotsPerInch);
  }

  jpeg_start_compress(&job->cinfo, TRUE);
  while (job->cinfo.next_scanline < job->cinfo.image_height) {
    // The library only reads the rows; its interface merely lacks const.
    JSAMPROW row =
        const_cast<JSAMPLE*>(bitmap->scanLine(static_cast<int>(job->cinfo.next_scanline)));
    jpeg_write_scanlines(&job->cinfo, &row, 1);
  }
  jpeg_finish_compress(&job->cinfo);
  return true;
}

Result<std::vector<std::uint8_t>> encode(const Bitmap& bitmap, int dotsPerInch) {
  if (bitmap.empty()) return std::vector<std::uint8_t>();

  // Zeroed, so that a failure inside jpeg_create_compress still leaves an object that
  // jpeg_destroy_compress and the checks below handle safely.
  auto job = std::make_unique<Job>();
  job->dotsPerInch = dotsPerInch;
  const bool ok = compress(job.get(), &bitmap);

  if (!ok && job->cinfo.dest != nullptr) {
    // The memory destination hands out its current buffer only when terminated. After the
    // buffer grew, job->buffer still points at the block that was already freed.
    job->cinfo.dest->term_destination(&job->cinfo);
  }
  jpeg_destroy_compress(&job->cinfo);
  const std::unique_ptr<unsigned char, void (*)(void*)> owned(job->buffer, &std::free);

  if (!ok)
    return Failure{
        fillPieces(trText("JpegEncoder", "Obrázek nelze zakódovat jako JPEG: chyba č. %1"),
                   {std::to_string(job->failureCode)})};
  if (job->buffer == nullptr) return std::vector<std::uint8_t>();
  return std::vector<std::uint8_t>(job->buffer, job->buffer + job->size);
}

}  // namespace

Result<std::vector<std::uint8_t>> encodeJpeg(const Bitmap& bitmap) {
  return encode(bitmap, 0);
}

Result<std::vector<std::uint8_t>> encodeJpegAtResolution(const Bitmap& bitmap, int dotsPerInch) {
  // The header holds each density in 16 bits.
  if (dotsPerInch < kSmallestDotsPerInch || dotsPerInch > kLargestDotsPerInch) {
    // The count picks the words' form; the number goes in as given, sign and all.
    return Failure{fillPieces(
        QCoreApplication::translate(
            "JpegEncoder", "Rozlišení %1 bodů na palec se do souboru JPEG nevejde (jen 1 až 65535)",
            nullptr, formCount(dotsPerInch))
            .toStdString(),
        {std::to_string(dotsPerInch)})};
  }
  return encode(bitmap, dotsPerInch);
}

}  // namespace morvalin
