/*
 * Encodes mono float samples to Vorbis and writes the Ogg pages to disk as they fill. Three header
 * packets go out first, then the samples pass in chunks through analysis, bitrate management and
 * the page stream. A zero-length write marks the end of the input, and the codec state is cleared
 * in reverse order of its setup.
 */
#include "tools/sfx/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

void WriteOgg(const std::string& path, const synth::Buffer& samples, float quality) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, synth::RATE, quality) != 0) {
    std::fclose(f);
    throw std::runtime_error("vorbis encoder refused its settings");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "lumbrise sfxgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x4c756d62);  // fixed serial: the files are the same on every build

  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  // Flushing forces the headers out even though their page is not full, because Vorbis in Ogg
  // needs the audio to begin on a fresh page.
  while (ogg_stream_flush(&os, &og) != 0) {
    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
  }

  const size_t chunk = 1024;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // Drops to 0 once the samples are used up: 2500 samples go in as 1024, 1024 and 452, then 0.
    // An empty buffer starts at 0.
    const size_t n = std::min(chunk, samples.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) buf[0][i] = samples[pos + i];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    // The encoder buffers input, so one chunk may yield no block or several.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        // Pageout hands over a page only when enough data has gathered or the stream ends, so
        // packets may wait here across chunks.
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
          std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n == 0 && !eos) {
      // flush whatever is left once the end of stream has been signalled
      while (ogg_stream_flush(&os, &og) != 0) {
        std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
        std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
      }
      // Ends the loop even if no page carried the end flag.
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  std::fclose(f);
}
