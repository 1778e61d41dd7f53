#include "core/pass/pass_report.h"

#include <string_view>
#include <vector>

namespace dotweaver {

namespace {

// "1 пиксель", "3 пикселя", "12 пикселей": the noun agrees with the number.
std::string Pixels(int32_t n) {
  const int32_t last = n % 10;
  const int32_t last_two = n % 100;
  const char* word = "пикселей";
  if (last_two < 11 || last_two > 14) {
    if (last == 1) {
      word = "пиксель";
    } else if (last >= 2 && last <= 4) {
      word = "пикселя";
    }
  }
  return std::to_string(n) + " " + word;
}

// "исправлен 1 пиксель", "исправлено 12 пикселей".
std::string Repaired(int32_t n) {
  const bool singular = n % 10 == 1 && n % 100 != 11;
  return std::string(singular ? "исправлен " : "исправлено ") + Pixels(n);
}

std::string CheckText(const PassReport& report) {
  if (!report.verified) return {};
  std::vector<std::string> parts;
  if (report.repaired > 0) parts.push_back(Repaired(report.repaired));
  const bool all_seen = report.under_main_window == 0 && report.off_screen == 0;
  if (report.still_wrong > 0) {
    parts.push_back(
        (report.interrupted ? "неверных при последней проверке: " : "осталось неверных: ") +
        std::to_string(report.still_wrong));
  } else if (!report.interrupted) {
    parts.push_back(all_seen ? "все пиксели совпадают" : "все проверенные пиксели совпадают");
  }
  if (report.under_main_window > 0) {
    parts.push_back("не проверено (под окном Dotweaver): " +
                    std::to_string(report.under_main_window));
  }
  if (report.off_screen > 0) {
    parts.push_back("не проверено (за краем экрана): " + std::to_string(report.off_screen));
  }
  std::string text = report.interrupted ? "Проверка прервана" : "Проверка";
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? ": " : "; ") + parts[i];
  return text + ".";
}

}  // namespace

std::string PassReportText(const PassReport& report) {
  std::string text = CheckText(report);
  if (report.grid == EditorGridOutcome::kNotLearned) {
    text += (text.empty() ? "" : " ") + std::string(kGridNotLearnedText);
  }
  return text;
}

std::string RepairProgressText(int32_t count, int32_t total) {
  return "Исправление: " + std::to_string(count) + " пикселей из " + std::to_string(total);
}

}  // namespace dotweaver
