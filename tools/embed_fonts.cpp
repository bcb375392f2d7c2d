// Placeholder: writes an empty font data file.
#include <fstream>
int main(int argc, char** argv) {
  if (argc < 6) return 1;
  std::ofstream out(argv[5]);
  out << "// generated\n";
  return 0;
}
