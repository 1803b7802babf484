/*
 * Builds a mailto link from the support address, a fixed subject and a device report, and hands it
 * to the platform. If the platform refuses the link, an alert is shown. The link and the outcome
 * are kept for DumpFields.
 */
#include "game/frontend/OpenMailer.h"

#include "engine/core/World.h"
#include "game/ui/battle/AlertUIController.h"

const char* const OpenMailer::MAIL_ADRESS = TOVRIK_SUPPORT_MAIL;

std::string OpenMailer::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The longest result, three characters for each byte, so appending never has to grow the string.
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // char may be signed, and a byte such as 0xE3 would then be negative and index kHex wrongly.
    // As unsigned it splits into 14 and 3, giving "%E3".
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string OpenMailer::MailBody(const engine::platform::DeviceInfo& device, std::string_view version) {
  const std::string nl = NEW_LINE_STRING;
  // The empty lines at the top leave the player room to write above the caution line.
  std::string body = nl + nl + CAUTION_STATEMENT + nl + nl;
  body += "Device   : " + device.model + nl;
  body += "OS       : " + device.operatingSystem + nl;
  body += "Ver      : " + std::string(version) + nl;
  body += "Language : " + device.systemLanguage + nl;
  return body;
}

std::string OpenMailer::MailLink(std::string_view address, std::string_view subject, std::string_view body) {
  // Encoding keeps a line break ("%0A") or an "&" in the text from breaking the link or starting a
  // new field. The address is inserted as it is, so it must already be valid in a link.
  return "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

void OpenMailer::OpenMailerProc() {
  // The version the build carries, so that support reads the version the player really has.
  const std::string body = MailBody(engine::platform::GetDeviceInfo(), engine::platform::AppVersion());
  lastLink_ = MailLink(MAIL_ADRESS, kSubject, body);
  lastOpened_ = engine::platform::OpenUrl(lastLink_);
  if (lastOpened_) return;
  if (engine::GameObject* alert = world().FindWithTag("AlertUI"))
    if (auto* a = alert->GetComponent<AlertUIController>()) a->SetAlertMes(kCannotOpenMes);
}

void OpenMailer::DumpFields(nlohmann::ordered_json& out) const {
  out["lastLink"] = lastLink_;
  out["lastOpened"] = lastOpened_;
}

ENGINE_METHODS(OpenMailer, ENGINE_METHOD(OpenMailer, OpenMailerProc));
