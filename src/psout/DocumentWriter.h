// The document writer: a document into an output, whole and in order (header
// and prolog, fonts, setup, graph, labels, trailer; CR LF lines). It only
// reads the document and says nothing on the console: the save dialog tells
// the user.
#pragma once
#include <string>

namespace tl {

struct Document;
class OutputFile;

struct WriteResult {
  bool ok = true;
  std::string reason;  // why the document is not whole in the output
};

// Writes the document into out (still open afterwards: the caller closes it).
// Every write after a failed one has no effect; the outcome is tested once,
// after the trailer.
WriteResult writeDocument(const Document& doc, OutputFile& out);

}  // namespace tl
