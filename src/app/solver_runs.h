#pragma once
// The solvers of the command line (--solve-bonus, --solve-mahjong): one deal solved without
// a screen, its result printed as one JSON line. Return the exit status.
namespace ks {

struct Options;

int SolveBonus(const Options& o, const char* argv0);
int SolveMahjong(const Options& o, const char* argv0);

}  // namespace ks
