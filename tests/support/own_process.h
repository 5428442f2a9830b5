#pragma once

namespace brambleton {

/// Where earlier tests have run in this process, runs the current test again, alone, in a new process of this program;
/// a failure there is a fatal failure here. Says whether it did: the caller then stops, in `SetUp` with `GTEST_SKIP`.
///
/// For tests that fork, or that end what the whole process shares, such as GL: an earlier test may have left GL's
/// driver or a worker running, whose threads a fork does not copy, and whose locks no thread of the child would ever
/// release. Where each test has a process of its own, as under CTest, it does nothing.
[[nodiscard]] bool RanInAProcessOfItsOwn();

/// The same where other tests are still to run in this process too: for a test that leaves what the process keeps for
/// the run changed, such as a table read from a folder that only it lays over the game's content.
[[nodiscard]] bool RanApartFromTheOtherTests();

}  // namespace brambleton
