/*
 * Words the outcome of entering the user's folder. enterUserFolder passes the folder name to the
 * platform call and refusal turns the outcome into the returned line, so the platform side deals
 * in problem kinds and the Russian text is kept here.
 */
#include "console/user_folder.h"

#include "console/system_error_text.h"
#include "platform/user_folder.h"

namespace korvela {

namespace {

// The line that says why the platform could not enter the folder; empty when it did.
std::string refusal(const UserFolderOutcome& outcome) {
  const std::string& path = outcome.path;
  switch (outcome.problem) {
    case UserFolderProblem::none:
      return {};
    case UserFolderProblem::noHomeFolder:
      return "не задана домашняя папка (HOME)";
    case UserFolderProblem::noDocumentsFolder:
      return "нет папки документов пользователя";
    case UserFolderProblem::systemError:
      return path + ": " + systemErrorText(outcome.systemError);
    case UserFolderProblem::notMade:
      return path + ": не удалось создать папку";
    case UserFolderProblem::notAFolder:
      return path + ": не папка";
    case UserFolderProblem::aLink:
      return path + ": ссылка, а не папка";
    case UserFolderProblem::othersFolder:
      return path + ": папка другого пользователя (uid " + std::to_string(outcome.owner) +
             "), а не ваша";
    case UserFolderProblem::notEntered:
      return path + ": не удалось войти в папку";
  }
  // Every listed problem returns inside the switch; this covers a value outside the enumeration,
  // so the result is still not empty and is not taken for success.
  return path;
}

}  // namespace

std::string enterUserFolder() {
  return refusal(enterFolderInDocuments(userFolderName));
}

}  // namespace korvela
