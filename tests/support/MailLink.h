// Reads a mailto link back as a mail program does: the address, then each query field with its
// percent-encoding undone.
#pragma once

#include <map>
#include <string>

namespace testsupport {

// Splits a mailto link at its first '?' into an address and query pairs, then decodes each pair's
// value. Field names and the address stay as written, and '+' is not turned into a space.
inline std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // An escape needs two characters after the '%'; a cut-off one such as "%4" at the end is
    // copied literally.
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

struct MailLink {
  std::string address;
  std::map<std::string, std::string> fields;
};

inline MailLink ParseMailto(const std::string& link) {
  MailLink m;
  const std::string rest = link.rfind("mailto:", 0) == 0 ? link.substr(7) : link;
  const size_t q = rest.find('?');
  m.address = rest.substr(0, q);
  const std::string query = q == std::string::npos ? "" : rest.substr(q + 1);
  size_t start = 0;
  while (start < query.size()) {
    size_t amp = query.find('&', start);
    if (amp == std::string::npos) amp = query.size();
    const std::string pair = query.substr(start, amp - start);
    const size_t eq = pair.find('=');
    // Decoding comes after the split, so "%26" in a value becomes '&' without ending the field. A
    // repeated name keeps its last value.
    if (eq != std::string::npos) m.fields[pair.substr(0, eq)] = PercentDecode(pair.substr(eq + 1));
    start = amp + 1;
  }
  return m;
}

}  // namespace testsupport
