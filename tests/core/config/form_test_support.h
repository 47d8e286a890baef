#pragma once
// A main form, not yet started, on a scratch program folder of its own (no Wine prefix):
// for the tests of the dialogs that work on the form's settings.
#include "core/app/main_form.h"
#include "core/config/config_test_support.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"

namespace bremora::config_testing {

struct FormOnScratchFolder {
    TempFolder folder;
    ScopedEnvironment noWine{"WINEPREFIX", (folder.path() / "no-wine").string()};
    testing::FakeClock clock;
    testing::RecordingMainView view;
    testing::RecordingTransport transport;
    MainForm form{folder.path(), clock, view, transport};
};

}  // namespace bremora::config_testing
