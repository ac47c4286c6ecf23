// Small Ogg Vorbis files for the sound tests, made at test time with libvorbisenc.
#pragma once

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace lmtest {

// Writes `ms` milliseconds of a 440 Hz sine of `amplitude` (0: silence, 1: full scale) as a
// mono 44.1 kHz Ogg Vorbis file; false when the encoder refuses or the file cannot be written.
inline bool WriteToneOgg(const std::string& path, int ms, float amplitude) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, 44100, 0.1f) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::ofstream out(path, std::ios::binary);
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) {
    out.write(reinterpret_cast<char*>(page.header), page.header_len);
    out.write(reinterpret_cast<char*>(page.body), page.body_len);
  }
  const int total = 44100 * ms / 1000;
  int written = 0;
  bool eos = false;
  while (!eos) {
    const int n = std::min(1024, total - written);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i)
        buffer[0][i] = amplitude * std::sin(2.f * 3.14159265f * 440.f * static_cast<float>(written + i) / 44100.f);
      vorbis_analysis_wrote(&vd, n);
      written += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) {
          out.write(reinterpret_cast<char*>(page.header), page.header_len);
          out.write(reinterpret_cast<char*>(page.body), page.body_len);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return static_cast<bool>(out);
}

}  // namespace lmtest
