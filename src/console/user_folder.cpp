#include "console/user_folder.h"

#include "console/system_error_text.h"

namespace korvela {

std::string userFolderRefusal(const UserFolderOutcome& outcome) {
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
  return path;
}

std::string enterUserFolder() {
  return userFolderRefusal(enterFolderInDocuments(userFolderName));
}

}  // namespace korvela
