#pragma once
// The card screens' helpers and rows are the client's static helpers: they
// share the namespace "Varnik.Helpers" (and its registry name) with the
// helpers library below.
#include "helpers/HelpersNamespace.h"
