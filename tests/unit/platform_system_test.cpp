// The headless backend's system side: start-up, the sticky quit request, the virtual clock
// and scripted input.
#include <csignal>

#include "platform_fixture.h"

namespace {

using PlatformSystem = PlatformTest;

int hookCalls = 0;
int quitOnHookCall = -1;
void CountingHook() {
    if (++hookCalls == quitOnHookCall) SysRequestQuit();
}

TEST_F(PlatformSystem, QuitRequestIsStickyAndSeenByTheHookCall) {
    hookCalls = 0;
    quitOnHookCall = 3;
    SysSetFrameHook(CountingHook);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_NE(ProcessMessage(), 0);  // requested by the hook before the answer
    for (int i = 0; i < 5; ++i) EXPECT_NE(ProcessMessage(), 0);
    EXPECT_EQ(hookCalls, 8);
}

TEST_F(PlatformSystem, QuitRequestFromOutside) {
    EXPECT_EQ(ProcessMessage(), 0);
    SysRequestQuit();
    EXPECT_NE(ProcessMessage(), 0);
    EXPECT_NE(ProcessMessage(), 0);
}

TEST_F(PlatformSystem, TerminationSignalRequestsQuit) {
    EXPECT_EQ(ProcessMessage(), 0);
    std::raise(SIGTERM);
    EXPECT_NE(ProcessMessage(), 0);
    EXPECT_NE(ProcessMessage(), 0);
}

TEST_F(PlatformSystem, SysEndStartsOverAndInitCanFail) {
    SysRequestQuit();
    Advance(10);
    SysEnd();
    HeadlessSetInitFails(true);
    EXPECT_EQ(SysInit(), -1);
    HeadlessSetInitFails(false);
    ASSERT_EQ(SysInit(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(SysNowMillis(0), 0);
}

TEST_F(PlatformSystem, ClockAdvancesOneMillisecondPerReading) {
    int first = SysNowMillis(0);
    EXPECT_EQ(SysNowMillis(0), first + 1);
    EXPECT_EQ(SysNowMillis(0), first + 2);
    EXPECT_EQ(HeadlessClock(), static_cast<std::uint32_t>(first + 3));
    // The game's frame wait: poll until 5 ms have passed, then take a fresh stamp.
    int last = SysNowMillis(0);
    int polls = 0;
    while (SysNowMillis(0) - last < 5) ++polls;
    EXPECT_EQ(polls + 1, 5);
    EXPECT_EQ(SysNowMillis(0), last + 6);
}

std::uint32_t script[] = {0x0001, 0x1000 | 0x0020, 0x0000, 0x3FFF};
int scriptPos = 0;
std::uint32_t NextScripted() { return script[scriptPos++ % 4]; }

TEST_F(PlatformSystem, ScriptedInputAndEscape) {
    EXPECT_EQ(InReadPad(0x1001), 0);  // no source: nothing held
    EXPECT_EQ(InKeyDown(1), 0);
    scriptPos = 0;
    InSetInputSource(NextScripted);
    EXPECT_EQ(InReadPad(0x1001), 0x0001);
    EXPECT_EQ(InKeyDown(1), 0);
    EXPECT_EQ(InReadPad(0x1001), 0x1020);
    EXPECT_EQ(InKeyDown(1), 1);
    EXPECT_EQ(InKeyDown(1), 1);  // held until the next input frame
    EXPECT_EQ(InKeyDown(2), 0);
    EXPECT_EQ(InReadPad(0x1001), 0);
    EXPECT_EQ(InKeyDown(1), 0);
    EXPECT_EQ(scriptPos, 3);  // one input frame per InReadPad, none per InKeyDown
}

}  // namespace
