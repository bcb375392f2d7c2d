#include "platform/Graph.h"
#include "platform/Framebuffer.h"
namespace tl {
Graph::Graph(Framebuffer& fb, Adapter detected) : fb_(fb), detected_(detected) {}
int Graph::registerDriver(std::string_view) { return 0; }
int Graph::registerFont(std::string_view) { return 0; }
void Graph::detectGraph(Adapter& a, int& mode) const { a = detected_; mode = 0; }
void Graph::initGraph(Adapter, int) { started_ = true; }
void Graph::closeGraph() { started_ = false; }
int Graph::graphResult() { int r = result_; result_ = 0; return r; }
std::string Graph::graphErrorMsg(int) { return {}; }
int Graph::getMaxX() const { return fb_.width - 1; }
int Graph::getMaxY() const { return fb_.height - 1; }
void Graph::setViewPort(int l, int t, int r, int b, bool c) { vp_ = {l, t, r, b, c}; }
void Graph::clearViewPort() {}
void Graph::setLineStyle(int, unsigned, int) {}
void Graph::moveTo(int x, int y) { cpX_ = x; cpY_ = y; }
void Graph::lineTo(int x, int y) { cpX_ = x; cpY_ = y; }
void Graph::line(int, int, int, int) {}
void Graph::rectangle(int, int, int, int) {}
void Graph::putPixel(int, int, int) {}
void Graph::setTextStyle(int, int, int) {}
void Graph::setTextJustify(HJustify, VJustify) {}
void Graph::setUserCharSize(int, int, int, int) {}
void Graph::outText(std::string_view) {}
void Graph::outTextXY(int, int, std::string_view) {}
int Graph::textWidth(std::string_view) const { return 0; }
int Graph::textHeight(std::string_view) const { return 0; }
void Graph::plot(int, int) {}
}  // namespace tl
