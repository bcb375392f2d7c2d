// The loader's former header: the file limit now lives with the document
// reader, the interactive open with the shell.
#pragma once
#include "graphin/DocumentReader.h"
#include "shell/OpenGraph.h"
