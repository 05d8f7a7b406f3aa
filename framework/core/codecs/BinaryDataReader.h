#pragma once
// The binary reader is declared with the other reader basics, below the
// record tables that call it directly; codecs include it from here.
#include "framework/core/base/BinaryDataReader.h"
