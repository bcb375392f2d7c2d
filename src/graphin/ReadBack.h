// Reading labels back from a file this program wrote, or from a LIPS graph
// modified by MARKSMITH.
#pragma once

namespace tl {

struct Document;

// The labels of doc.graph (a PostScript graph or a MARKSMITH LIPS graph whose
// kind and section positions are read) into doc.labels, replacing what it
// held, positions in unzoomed pixels of doc.frame; a PostScript file's font0
// line becomes doc.fontLine. Other kinds give no labels.
void readLabels(Document& doc);

}  // namespace tl
