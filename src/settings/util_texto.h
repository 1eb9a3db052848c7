#pragma once
// Small text helpers shared by the settings files and the folder resolution. Names and
// kinds are ASCII, so case is folded for A-Z only.
#include <string>
#include <string_view>

namespace siga::settings {

bool igualSemCaixa(std::string_view a, std::string_view b);
std::string maiusculas(std::string_view texto);
// The text without blanks (space, tab, vertical tab, form feed) at both ends.
std::string_view aparaBrancos(std::string_view texto);

}  // namespace siga::settings
