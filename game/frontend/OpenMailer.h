// The support mail: opens the device's mail program on a message to the support address, with a
// report of the device and the app's version under a line asking the player to leave it be.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/Device.h"

class OpenMailer : public engine::Behaviour {
 public:
  // The support address, a build setting.
  static const char* const MAIL_ADRESS;
  static constexpr const char* NEW_LINE_STRING = "\n";
  static constexpr const char* CAUTION_STATEMENT = "---------以下の内容は編集しないでください---------";
  static constexpr const char* kSubject = "Tovrikの問い合わせ";
  static constexpr const char* kCannotOpenMes = "メールアプリを開けませんでした。";

  // Builds the link and asks the platform to open it; the alert tells the player when it cannot.
  void OpenMailerProc();

  // The body: two empty lines, the caution line, an empty line, then the device report.
  static std::string MailBody(const engine::platform::DeviceInfo& device, std::string_view version);
  // "mailto:" + address + "?subject=" + subject + "&body=" + body, both percent-encoded.
  static std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);
  // Every byte but letters, digits and "-._~" as %XX of its UTF-8 bytes (upper-case hex).
  static std::string PercentEncode(std::string_view text);

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  std::string lastLink_;
  bool lastOpened_ = false;
};
