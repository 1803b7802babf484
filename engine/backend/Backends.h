// Inside the backends: one opener per kind (a new platform adds its file and its line in Open).
#pragma once

#include "engine/backend/Backend.h"

namespace engine::backend::detail {

std::string WindowCannotRun();
std::unique_ptr<Backend> OpenWindow(const Settings& settings, std::string& error);
std::unique_ptr<Backend> OpenOffscreen(const Settings& settings, std::string& error);
std::unique_ptr<Backend> OpenHeadless(const Settings& settings, std::string& error);

}  // namespace engine::backend::detail
