/*
 * Hands out the review service, a replacement if one is set and otherwise the local one, which
 * sends the project's page through OpenUrl.
 */
#include "engine/platform/InAppReview.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace engine::platform {

namespace {
InAppReview*& Replacement() {
  static InAppReview* service = nullptr;
  return service;
}
}  // namespace

InAppReview& InAppReview::Get() {
  static LocalInAppReview local;
  if (InAppReview* s = Replacement()) return *s;
  return local;
}

void InAppReview::Set(InAppReview* service) { Replacement() = service; }

std::string LocalInAppReview::PageUrl() { return TOVRIK_REVIEW_URL; }

void LocalInAppReview::LaunchReview(std::function<void()> done) {
  if (OpenUrl(PageUrl()))
    LogInfo("review: opened the project's page for a review");
  else
    LogWarning("review: the project's page could not be opened");
  // Called before LaunchReview returns, and also when the page did not open.
  done();
}

}  // namespace engine::platform
