#pragma once
#include <memory>

#include "core/app/main_form.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_main_view.h"

namespace bremora::testing {

// The main form on a program folder of the test's own, with a clock the test moves, a
// window that records and a packet engine connection that records. The test makes the
// form, as its settings and helpers need.
class MainFormTestBase : public ProgramFolderTest {
  protected:
    explicit MainFormTestBase(DateTime start = {2026, 12, 13, 12, 0, 30}) : clock(start) {}

    void TearDown() override {
        // The form goes before what the test lends it (map windows, uploader, links).
        form.reset();
        ProgramFolderTest::TearDown();
    }

    FakeClock clock;
    RecordingMainView view;
    RecordingTransport transport;
    std::unique_ptr<MainForm> form;
};

}  // namespace bremora::testing
