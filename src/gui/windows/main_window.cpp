/*
 * The main window, built from fixed twip geometry: an RX lamp, four graph panels, two station
 * lists and a status line on a grey client area, plus the menus. Menu and button actions go to
 * form() or to helper objects (station links, map, menu and setup windows) created after the
 * widgets exist. Most of the remaining methods are how the core drives these widgets. Repaints of
 * panels, lists and the status line are marked on pacer_, which the station timers flush after
 * each second tick. Closing runs the form's unload unless exitProgram already ran; both end the
 * event loop.
 */
#include "gui/windows/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <iostream>

#include "gui/graphs/graph_panel.h"
#include "gui/graphs/twips.h"
#include "gui/widgets/app_icon.h"
#include "gui/widgets/line_list.h"
#include "gui/widgets/scaled_layout.h"
#include "gui/widgets/status_line.h"
#include "gui/windows/day_csv_export.h"
#include "gui/windows/debug_window.h"
#include "gui/windows/main_window_accessibility.h"

namespace bremora::gui {

namespace {

// Bottom of the second row of panels: top 2040 plus height 1935, i.e. 3975 twips. The status panel
// starts 105 twips below it.
constexpr int kPanelsBottomTwips = 2040 + 1935;
constexpr int kStatusHeightTwips = 480;
constexpr int kClientWidthTwips = 9915;

// Rectangles are in twips relative to `parent`; twipRect turns them into pixels.
QFrame* makePanel(QWidget* parent, const char* name, QRect placeTwips) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(
        twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    return panel;
}

LineList* makeList(QWidget* parent, const char* name, QRect placeTwips, const char* tip) {
    auto* list = new LineList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(
        twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    list->setToolTip(QString::fromLatin1(tip));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(10);
    list->setFont(font);
    // Lines come from the air: never interpreted as markup.
    list->setTextElideMode(Qt::ElideNone);
    return list;
}

}  // namespace

MainWindow::MainWindow(std::filesystem::path programFolder, Options options)
    : options_(std::move(options)),
      uiView32Bridge_(*this, [this]() -> const Settings& { return form().settings(); }),
      tray_(*this, options_.trayAvailable) {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Bremora Monitor "));
    setWindowIcon(appIcon());
    // buildMenus must run before menuWindows_ is made below, since that takes *debug_, which
    // buildMenus creates. The menu lambdas use the helper objects only when triggered, after
    // construction.
    buildPanels();
    buildMenus();
    // Opens at the drawn size (or what the fonts need); the user may make it larger.
    resize(minimumSizeHint());
    // The opening position is given in twips and converted like the rest.
    move(px(810), px(1065));

    // Made after the widgets, since the links drive them. setLampTimerRunning checks station_ for
    // calls that arrive before this line.
    station_ = std::make_unique<StationLinks>(std::move(programFolder), clock(), *this,
                                              &uiView32Bridge_.link());
    describeMainWindow(*this);
    // After each second tick, the repaints marked on the pacer during that second are carried out.
    station_->timers().setAfterSecondTick([this] { pacer_.flushMarked(); });
    mapWindows_ =
        std::make_unique<MapWindowsOpener>(*this, form().maps(), form().monitorStations());
    // Needs the debug action from buildMenus.
    menuWindows_ = std::make_unique<MenuWindows>(*this, form(), clock(), *debug_);
    setupWindows_ = std::make_unique<SetupWindows>(*this, form(), options_.showMessage);
}

MainWindow::~MainWindow() = default;

const Clock& MainWindow::clock() const {
    // An injected clock, when the options carry one, wins over the system clock.
    return options_.clock != nullptr ? *options_.clock : systemClock_;
}

void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    central->setObjectName("client");
    central->setAutoFillBackground(true);
    QPalette palette = central->palette();
    // A grey background with dark grey text for the client area.
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, QColor(64, 64, 64));
    central->setPalette(palette);
    setCentralWidget(central);

    rxLamp_ = new RxLamp(central, QRect(120, 0, 375, 1935));

    // The caption leaves the right of its band to the graph, which shows the busy share there.
    dayPanel_ = new GraphPanel(central, "Picture1", QRect(600, 0, 6735, 1935),
                               {QStringLiteral("Packets / 1 Minute / 24 Hours"),
                                3000,
                                {QLine(240, 240, 240, 1680), QLine(6360, 1680, 240, 1680)},
                                {},
                                {}});
    hopPanel_ = new GraphPanel(central, "Picture8", QRect(7440, 0, 2415, 1935),
                               {QStringLiteral("% Reliability / Digi Hops"),
                                2415,
                                {QLine(240, 1680, 2160, 1680), QLine(240, 1680, 240, 240)},
                                QStringLiteral("+"),
                                QPoint(2160, 1680)});
    distributionPanel_ = new GraphPanel(
        central, "Picture4", QRect(120, 2040, 2535, 1935),
        {QStringLiteral("Distribution / 1 Minute"), 2535, {QLine(120, 1680, 2280, 1680)}, {}, {}});
    windowPanel_ = new GraphPanel(central, "Picture5", QRect(2760, 2040, 2415, 1935),
                                  {QStringLiteral("Packets / 1 Minute / 10 Minutes"),
                                   2535,
                                   {QLine(240, 1680, 240, 240), QLine(240, 1680, 2160, 1680)},
                                   {},
                                   {}});

    QFrame* stations = makePanel(central, "Picture3", QRect(5280, 2040, 2055, 1935));
    makeCaption(stations, QStringLiteral("Bremora Mon Stations"), QRect(0, 0, 2055, 255))
        ->setObjectName("Label1");
    monitorList_ =
        makeList(stations, "List1", QRect(120, 360, 1695, 1035), "Bremora Monitor Stations");
    mapDisplayButton_ = new QPushButton(QStringLiteral("Map Display"), stations);
    mapDisplayButton_->setObjectName("Command1");
    mapDisplayButton_->setGeometry(twipRect(120, 1560, 1215, 255));
    connect(mapDisplayButton_, &QPushButton::clicked, this,
            [this] { form().maps().mapDisplayClick(); });
    colourButton_ = new QPushButton(stations);
    colourButton_->setObjectName("Command2");
    colourButton_->setGeometry(twipRect(1440, 1560, 375, 255));
    colourButton_->setToolTip(QStringLiteral("The colour used for the text on the map"));
    colourButton_->setAutoFillBackground(true);
    connect(colourButton_, &QPushButton::clicked, this, [this] { form().colourButtonClick(); });

    QFrame* probes = makePanel(central, "Picture7", QRect(7440, 2040, 2415, 1935));
    makeCaption(probes, QStringLiteral("Probe Mon Stations"), QRect(0, 0, 2415, 255))
        ->setObjectName("Label6");
    probeList_ = makeList(probes, "List2", QRect(120, 360, 2175, 1455),
                          "Callsign / Reliability Percentage / Digis Used to get to you");

    auto* statusPanel =
        makePanel(central, "Picture6",
                  QRect(0, kPanelsBottomTwips + 105, kClientWidthTwips, kStatusHeightTwips));
    status_ = new StatusLine(statusPanel, pacer_);
    status_->setObjectName("status");
    status_->setGeometry(statusPanel->contentsRect().adjusted(4, 0, -4, 0));

    // Each panel marks its repaints on the pacer instead of painting at once.
    for (GraphPanel* panel : {dayPanel_, hopPanel_, distributionPanel_, windowPanel_})
        panel->paceRepaints(pacer_);
    monitorLines_ = std::make_unique<PacedList>(monitorList_, pacer_, true);
    probeLines_ = std::make_unique<PacedList>(probeList_, pacer_, false);
    // Drawn size: 9915 twips wide, and 3975 + 105 + 480 = 4560 twips high.
    makeScalable(central,
                 QSize(px(kClientWidthTwips), px(kPanelsBottomTwips + 105 + kStatusHeightTwips)));
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName("menuFile");
    QAction* report = file->addAction(QStringLiteral("&Generate Report"));
    report->setObjectName("menuFileGenerateReport");
    connect(report, &QAction::triggered, this, [this] { form().reports().generateReportClick(); });
    file->addSeparator();
    QAction* webPage = file->addAction(QStringLiteral("&Update Webpage"));
    webPage->setObjectName("menuFileUpdateWebpage");
    connect(webPage, &QAction::triggered, this, [this] { form().reports().updateWebpageClick(); });
    QAction* test = file->addAction(QStringLiteral("&Test Beacon"));
    test->setObjectName("test1");
    connect(test, &QAction::triggered, this, [this] { form().testBeaconClick(); });
    QAction* exportCsv = file->addAction(QStringLiteral("&Export Day as CSV..."));
    exportCsv->setObjectName("menuFileExportDayCsv");
    connect(exportCsv, &QAction::triggered, this,
            [this] { openDayCsvExport(this, form().reports().dayFiles()); });
    QAction* history = file->addAction(QStringLiteral("&History..."));
    history->setObjectName("menuFileHistory");
    connect(history, &QAction::triggered, this, [this] { menuWindows_->openHistory(); });
    file->addSeparator();
    QAction* exitAction = file->addAction(QStringLiteral("E&xit"));
    exitAction->setObjectName("menuFileExit");
    connect(exitAction, &QAction::triggered, this, &MainWindow::exitProgram);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName("menuOptions");
    autoBeacon_ = options->addAction(QStringLiteral("&Auto Beacon On"));
    autoBeacon_->setObjectName("auto1");
    autoBeacon_->setCheckable(true);
    // Starts checked. Afterwards the form sets the mark through setAutoBeaconChecked.
    autoBeacon_->setChecked(true);
    // The form decides the mark; the click only asks it to toggle.
    connect(autoBeacon_, &QAction::triggered, this, [this] { form().autoBeaconClick(); });
    debug_ = options->addAction(QStringLiteral("&Debug"));
    debug_->setObjectName("menuOptionsDebug");
    debug_->setCheckable(true);
    // The action's new checked state is passed on to open or close the Debug window.
    connect(debug_, &QAction::triggered, this,
            [this](bool checked) { menuWindows_->menuDebug(checked); });
    QAction* channelStations = options->addAction(QStringLiteral("&Channel Stations"));
    channelStations->setObjectName("menuOptionsChannelStations");
    connect(channelStations, &QAction::triggered, this,
            [this] { menuWindows_->displayChannelStations(); });

    QMenu* probe = menuBar()->addMenu(QStringLiteral("&Probe"));
    probe->setObjectName("menuProbe");
    probeStats_ = probe->addAction(QStringLiteral("&Display Probe Stats"));
    probeStats_->setObjectName("menuProbeDisplayStats");
    connect(probeStats_, &QAction::triggered, this, [this] { menuWindows_->displayProbeStats(); });
    probe->addSeparator();
    QAction* phgr = probe->addAction(QStringLiteral("&Calculate PHGR"));
    phgr->setObjectName("menuProbeCalculatePHGR");
    connect(phgr, &QAction::triggered, this, [this] { setupWindows_->openCalculator(); });

    QAction* setup = menuBar()->addAction(QStringLiteral("&Setup"));
    setup->setObjectName("menuSetup");
    connect(setup, &QAction::triggered, this, [this] { setupWindows_->openSetup(); });
    QAction* about = menuBar()->addAction(QStringLiteral("&About"));
    about->setObjectName("menuAbout");
    connect(about, &QAction::triggered, this, [this] { menuWindows_->showAboutBox(); });
}

// The links start before the window shows. The tray icon is added only once the window is up.
void MainWindow::startUp() {
    station_->startUp();
    show();
    update();
    tray_.addTrayIcon();
}

GraphPanel* MainWindow::panel(const QString& name) const {
    return findChild<GraphPanel*>(name);
}

void MainWindow::exitProgram() {
    // Ends at once: the closing steps of the window are not run, but the day is kept.
    exiting_ = true;
    form().saveDayAtStop();
    QCoreApplication::exit(0);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising is passed to the tray after the base class has handled the state change.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        tray_.windowMinimised();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Skipped after exitProgram, which has already saved the day.
    if (!exiting_)
        form().unload();
    QMainWindow::closeEvent(event);
    // The event loop ends whenever the main window closes.
    QCoreApplication::exit(0);
}

void MainWindow::setStatus(const std::string& text) {
    status_->setText(text);
}

void MainWindow::setFrameStatus(const FrameStatusText& frame) {
    status_->setFrame(frame);
}

void MainWindow::setLastingStatus(const std::string& text) {
    std::cerr << "Bremora: " << text << std::endl;
    // The text goes both to standard error and to the status line.
    status_->setLastingText(text, options_.clock != nullptr ? *options_.clock : systemClock_);
}

void MainWindow::uiView32TextChanged(const std::string& text) {
    form().uiView32Source().textChanged(text);
}

void MainWindow::uiView32IsClosing() {
    // The companion program closing ends this one the same way as File > Exit.
    exitProgram();
}

void MainWindow::showMessageBox(const std::string& text) {
    // Not waited for: the links' events keep arriving while it is open.
    openMessageBox(this, text);
}

void MainWindow::setAutoBeaconChecked(bool checked) {
    autoBeacon_->setChecked(checked);
}

void MainWindow::showMessage(const std::string& text) {
    std::cerr << "Bremora: " << text << std::endl;
    // Start-up goes on behind it; the window stays usable.
    openMessageBox(this, text);
}

void MainWindow::offerSetup(std::string_view question) {
    // Asked once the window is up, so that the question stands in front of it.
    QTimer::singleShot(0, this, [this, text = std::string(question)] {
        openQuestionBox(this, text, [this] { setupWindows_->openSetup(); });
    });
}

void MainWindow::minimiseWindow() {
    setWindowState(windowState() | Qt::WindowMinimized);
}

void MainWindow::showDebugRawPacket(const std::string& text) {
    // debugWindow yields null while the Debug window is not open, and the text is then dropped.
    // The same holds for the decoded text and the counters below.
    if (DebugWindow* debug = debugWindow())
        debug->setRawPacket(text);
}

void MainWindow::showReport(std::span<const std::string> lines) {
    menuWindows_->showReport(lines);
}

Canvas& MainWindow::dayGraph() {
    return dayPanel_->canvas();
}
Canvas& MainWindow::windowGraph() {
    return windowPanel_->canvas();
}
Canvas& MainWindow::distributionGraph() {
    return distributionPanel_->canvas();
}
Canvas& MainWindow::hopGraph() {
    return hopPanel_->canvas();
}

void MainWindow::setRxLamp(bool lit) {
    rxLamp_->setLit(lit);
}

void MainWindow::setLampTimerRunning(bool running) {
    // Packets can come before the station is built, while the form itself starts up.
    if (station_)
        station_->setLampTimerRunning(running);
}

void MainWindow::addMonitorLine(const std::string& line, bool dropOldest) {
    monitorLines_->append(line, dropOldest);
}

void MainWindow::setColourButton(Rgb colour) {
    // Shows the map text colour as the button's background, from the colour's red, green and blue
    // values.
    colourButton_->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);")
                                     .arg(colour.r)
                                     .arg(colour.g)
                                     .arg(colour.b));
}

void MainWindow::setProbeList(const std::vector<std::string>& lines) {
    probeLines_->replaceAll(lines);
}

void MainWindow::insertProbeLine(int row, const std::string& line) {
    probeLines_->insert(row, line);
}

void MainWindow::setProbeLine(int row, const std::string& line) {
    probeLines_->set(row, line);
}

bool MainWindow::debugChecked() const {
    // Reports the Debug menu mark, which tracks the user's toggles.
    return debug_->isChecked();
}

void MainWindow::showDebugDecoded(const std::string& text) {
    if (DebugWindow* debug = debugWindow())
        debug->setDecoded(text);
}

void MainWindow::showDebugCounters(const ProbeDebugCounters& counters) {
    if (DebugWindow* debug = debugWindow())
        debug->setCounters(counters);
}

}  // namespace bremora::gui
