/*
 * Hands encoded documents to the drawing program and turns its exit status into a returned PDF or
 * an exception. Both RenderPdfApart forms end in RunPdfProgram, where the order is fixed: send,
 * end the input, read the answer, then take the status.
 */
#include "documents/pdf_program.h"

#include <sys/wait.h>

#include <stdexcept>

#include "documents/pdf_request.h"
#include "documents/program_apart.h"

namespace lexi::documents {

std::string RenderPdfApart(const Document& document, const Paper& paper,
                           const std::vector<std::string>& programs) {
  return RenderPdfApart(std::vector<Document>{document}, paper, programs);
}

std::string RenderPdfApart(const std::vector<Document>& documents, const Paper& paper,
                           const std::vector<std::string>& programs) {
  return RunPdfProgram(EncodePdfRequest(documents, paper), programs);
}

std::string RunPdfProgram(const std::string& request, const std::vector<std::string>& programs) {
  ProgramApart program(kPdfProgramName, programs);
  const bool sent = program.SendAll(request);
  program.EndRequests();
  std::string answer = program.ReadAnswer();
  const int status = program.Finish();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && sent) return answer;
  // Status 1 with text is the program's own reason; every other failure, such as death by a
  // signal, is ProgramEnded.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1 && !answer.empty())
    throw std::runtime_error(answer);
  throw ProgramEnded(kPdfProgramName, status);
}

}  // namespace lexi::documents
