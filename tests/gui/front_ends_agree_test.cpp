// The windows and the page show one lay-out: a window's time bar and energy
// view, and the page's exports (built natively here), fed the same inputs,
// so the same session, give the same numbers, words and points.
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "desktop/graph_view.h"
#include "desktop/time_bar.h"
#include "session/graph.h"
#include "session/graph_choice.h"
#include "session/session.h"
#include "session/shown_graph.h"
#include "web/page_exports.h"
#include "web/seam.h"

using elastica::GraphPlot;
using elastica::GraphView;
using elastica::Session;
using elastica::TimeBar;

namespace {

std::string Example() {
  std::ifstream in(ELASTICA_EXAMPLE);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

template <typename T>
T* Child(const QWidget& widget, const char* name) {
  T* child = widget.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) qFatal("no control named %s", name);
  return child;
}

// One thing the user does, to the page and to the window's session alike.
struct Step {
  const char* what;
  std::function<void(ElasticaPage*)> page;
  std::function<void(Session&)> window;
  bool dropped = false;  // with ticks a take-over dropped, to bring back
};

}  // namespace

class FrontEndsAgreeTest : public QObject {
  Q_OBJECT

 private:
  static void TimeBarsAgree(ElasticaPage* page, const TimeBar& bar, const char* what) {
    const double* laid = elastica_time_bar(page);
    const auto* slider = Child<QSlider>(bar, "Timeline");
    // A still handle is left where it stands by both, so only its stillness is the same.
    if (laid[4] == 0) {
      QCOMPARE(double(slider->maximum()), laid[0]);
      QCOMPARE(double(slider->value()), laid[1]);
    }
    QCOMPARE(Child<QLabel>(bar, "TimeShown")->text().toStdString(),
             std::string(elastica_time_bar_text(page)));
    QCOMPARE(Child<QPushButton>(bar, "Pause")->text().toStdString(),
             std::string(elastica_time_button(page)));
    QCOMPARE(double(Child<QComboBox>(bar, "Speed")->currentIndex()), laid[3]);
    const auto* bringBack = Child<QPushButton>(bar, "BringBack");
    QCOMPARE(!bringBack->isHidden(), laid[5] > 0);
    QCOMPARE(bringBack->toolTip().toStdString(), std::string(elastica_bring_back_help(page)));
    qInfo("%s: the time bars agree (%s)", what, elastica_time_bar_text(page));
  }

  static void GraphViewsAgree(ElasticaPage* page, const GraphView& view, const char* what) {
    using elastica::web::PlotField;
    const auto* plot = view.findChild<GraphPlot*>();
    QVERIFY(plot != nullptr);
    elastica_graph_follow(page);
    elastica_graph(page);
    const int* laid = elastica_graph_plot(page, plot->width(), plot->height(), 0);
    const auto field = [laid](PlotField f) { return laid[std::size_t(f)]; };
    const elastica::GraphLayout& shown = plot->laidOut();
    const std::pair<PlotField, int> head[] = {{PlotField::shownX, shown.shownX},
                                              {PlotField::zeroY, shown.zeroY},
                                              {PlotField::zeroX, shown.zeroX},
                                              {PlotField::left, shown.left},
                                              {PlotField::top, shown.top},
                                              {PlotField::right, shown.right},
                                              {PlotField::bottom, shown.bottom},
                                              {PlotField::series, int(shown.series)},
                                              {PlotField::shownWidth, shown.shownWidth},
                                              {PlotField::dotRadius, shown.dotRadius}};
    for (const auto& [f, value] : head) QCOMPARE(field(f), value);
    // What each paints again of what it painted before: the same pixels.
    const elastica::GraphRepaint& repainted = plot->repainted();
    QCOMPARE(field(PlotField::all), repainted.all ? 1 : 0);
    const auto sameRect = [&](const std::optional<elastica::PlotRect>& rect,
                              const std::array<PlotField, 5>& fields) {
      QCOMPARE(field(fields[0]), rect ? 1 : 0);
      if (!rect) return;
      QCOMPARE(field(fields[1]), rect->x);
      QCOMPARE(field(fields[2]), rect->y);
      QCOMPARE(field(fields[3]), rect->width);
      QCOMPARE(field(fields[4]), rect->height);
    };
    sameRect(repainted.below, {PlotField::below, PlotField::belowX, PlotField::belowY,
                               PlotField::belowWidth, PlotField::belowHeight});
    sameRect(repainted.columns, {PlotField::columns, PlotField::columnsX, PlotField::columnsY,
                                 PlotField::columnsWidth, PlotField::columnsHeight});
    const int count = field(PlotField::points), across = field(PlotField::acrossCount),
              up = field(PlotField::upCount);
    QCOMPARE(std::size_t(count), shown.lines[0].size());
    QCOMPARE(std::size_t(across), shown.acrossLabels.size());
    QCOMPARE(std::size_t(up), shown.upLabels.size());
    QVERIFY(count > 1);
    std::string words = shown.acrossTitle + "\n" + shown.upTitle + "\n";
    for (int k = 0; k < across; ++k) {
      QCOMPARE(laid[field(PlotField::acrossAt) + k], shown.acrossLabels[std::size_t(k)].at);
      words += shown.acrossLabels[std::size_t(k)].figure + "\n";
    }
    for (int k = 0; k < up; ++k) {
      QCOMPARE(laid[field(PlotField::upAt) + k], shown.upLabels[std::size_t(k)].at);
      words += shown.upLabels[std::size_t(k)].figure + "\n";
    }
    const int* marks = laid + field(PlotField::dotsAt);
    const int* ab = laid + field(PlotField::abAt);
    const int* abPoints = laid + field(PlotField::abPointsAt);
    QCOMPARE(ab[0], shown.abX[0]);
    QCOMPARE(ab[1], shown.abX[1]);
    for (std::size_t m = 0; m < 2; ++m) {
      for (std::size_t line = 0; line < shown.series; ++line) {
        QCOMPARE(abPoints[2 * (m * shown.series + line)], shown.abPoints[m][line].x);
        QCOMPARE(abPoints[1 + 2 * (m * shown.series + line)], shown.abPoints[m][line].y);
      }
    }
    for (std::size_t line = 0; line < shown.series; ++line) {
      QCOMPARE(marks[2 * line], shown.dots[line].x);
      QCOMPARE(marks[2 * line + 1], shown.dots[line].y);
      words += shown.legend[line] + "\n";
      // What the window's legend says, in the line's colour, and the
      // line's colour and width as the page paints it.
      const auto* legend = view.findChild<QLabel*>(QStringLiteral("GraphLegend%1").arg(line + 1));
      QCOMPARE(legend->text().toStdString(), "\u25A0 " + shown.legend[line]);
      const std::optional<elastica::Rgb>& colour = shown.colours[line];
      QCOMPARE(laid[std::size_t(field(PlotField::coloursAt)) + line],
               colour ? (colour->red << 16) | (colour->green << 8) | colour->blue : -1);
      if (colour) {
        QCOMPARE(legend->palette().color(QPalette::WindowText),
                 QColor(colour->red, colour->green, colour->blue));
      }
      QCOMPARE(laid[std::size_t(field(PlotField::widthsAt)) + line], shown.widths[line]);
      const int* points = laid + field(PlotField::linesAt) + 2 * std::size_t(count) * line;
      for (int k = 0; k < count; ++k) {
        QCOMPARE(points[2 * k], shown.lines[line][std::size_t(k)].x);
        QCOMPARE(points[2 * k + 1], shown.lines[line][std::size_t(k)].y);
      }
    }
    QCOMPARE(field(PlotField::momentCount), int(shown.momentX.size()));
    for (std::size_t k = 0; k < shown.momentX.size(); ++k) {
      QCOMPARE(laid[std::size_t(field(PlotField::momentsAt)) + k], shown.momentX[k]);
    }
    QCOMPARE(std::string(elastica_graph_words(page)), words);
    QCOMPARE(Child<QLabel>(view, "GraphMarks")->text().toStdString(),
             std::string(elastica_graph_marks(page)));
    // The bars: the same names and figures, the totals by their names'
    // objects ("KineticEnergy"), the rest by their quantities' ("m1.kinetic").
    using elastica::web::BarsField;
    const double* bars = elastica_bars(page);
    std::istringstream names(elastica_bar_names(page));
    int i = 0;
    for (std::string name; std::getline(names, name); ++i) {
      const bool totals =
          name == "Kinetic" || name == "Gravity" || name == "Springs" || name == "Total";
      const std::string object = totals ? name + "Energy" : name;
      const auto* bar = Child<QProgressBar>(view, object.c_str());
      QCOMPARE(bar->format().toStdString(), std::string(elastica_bar_figure(page, i)));
      // In the colour the page gives it.
      const int colour =
          int(bars[std::size_t(bars[std::size_t(BarsField::coloursAt)]) + std::size_t(i)]);
      if (colour >= 0) {
        QCOMPARE(bar->palette().color(QPalette::Highlight),
                 QColor((colour >> 16) & 255, (colour >> 8) & 255, colour & 255));
      }
    }
    QCOMPARE(double(i), bars[std::size_t(BarsField::count)]);
    // The window's graph tells the marks' readings in its description, in
    // one sentence of the same words; the page's canvas is described by
    // both paragraphs.
    const std::string described = plot->accessibleDescription().toStdString();
    const std::string graphWords = elastica_graph_description(page);
    QCOMPARE(described.substr(0, graphWords.size()), graphWords);
    std::istringstream marked(elastica_graph_marks(page));
    for (std::string line; std::getline(marked, line);) {
      if (line.ends_with(':')) line.pop_back();
      QVERIFY2(described.find(line, graphWords.size()) != std::string::npos, described.c_str());
    }
    qInfo("%s: the graphs agree (%d points, the mark at column %d)", what, count, shown.shownX);
  }

 private slots:
  void theTimeBarAndTheGraphViewAgree() {
    const std::string text = Example();
    QVERIFY(!text.empty());
    auto ticks = [](int n) {
      return Step{"",
                  [n](ElasticaPage* p) {
                    for (int i = 0; i < n; ++i) elastica_tick(p);
                  },
                  [n](Session& s) {
                    for (int i = 0; i < n; ++i) s.Tick();
                  }};
    };
    const auto played = ticks(300);
    const auto more = ticks(100);
    const Step steps[] = {
        {"a replay begun",
         [&](ElasticaPage* p) { elastica_replay(p, text.data(), text.size(), "fling.txt"); },
         [&](Session& s) { s.Replay(text, "fling.txt"); }},
        {"300 ticks of it played", played.page, played.window},
        {"paused, gone back to tick 150",
         [](ElasticaPage* p) {
           elastica_pause(p, 1);
           elastica_seek(p, 150);
         },
         [](Session& s) {
           s.Pause(true);
           s.Seek(150);
         }},
        {"at four times the speed, playing",
         [](ElasticaPage* p) {
           elastica_set_speed(p, 5);
           elastica_pause(p, 0);
         },
         [](Session& s) {
           s.SetSpeed(5);
           s.Pause(false);
         }},
        {"100 calls on, past the replay's end", more.page, more.window},
        {"gone back to tick 400 and taken over",
         [](ElasticaPage* p) {
           elastica_seek(p, 400);
           elastica_set(p);
         },
         [](Session& s) {
           s.Seek(400);
           s.TakeFromUser(elastica::SetCommand());
         },
         true},
        {"the take-over undone", [](ElasticaPage* p) { elastica_bring_back(p); },
         [](Session& s) { s.BringBack(); }},
    };
    // The energies first, then a phase plot and a second line.
    for (const char* chosen : {"t:kinetic,gravity,springs,total", "m1.y:m1.vy,m2.vy"}) {
      ElasticaPage* page = elastica_page_new(0);
      QCOMPARE(std::string(elastica_graph_choose(page, chosen)), std::string());
      // The phase plot beside the bars of each mass and spring.
      const bool parts = std::string(chosen) != "t:kinetic,gravity,springs,total";
      elastica_graph_bars(page, parts ? 1 : 0);
      elastica_graph_show(page, 1);
      Session session(elastica::Scene::Box);
      elastica::ShownGraph& graph = session.graph();
      graph.Choose(std::get<elastica::GraphChoice>(
          elastica::ReadGraphChoice(chosen, session.program().stepForm())));
      graph.ShowBars(parts ? elastica::BarsShown::Parts : elastica::BarsShown::Totals);
      graph.Show(true);
      TimeBar bar(nullptr);
      GraphView view(nullptr, graph, elastica::QuantitiesOf(session.program().stepForm()));
      view.show();
      QVERIFY(QTest::qWaitForWindowExposed(&view));
      for (const Step& step : steps) {
        step.page(page);
        step.window(session);
        // Marks at the tick it stands at, and a zoom, alike in both.
        if (std::string(step.what) == "paused, gone back to tick 150") {
          graph.SetMark(elastica::GraphMark::A, 100);
          graph.SetMark(elastica::GraphMark::B, session.ticks());
          graph.Zoom(true);
          elastica_graph_mark(page, 0, 100);
          elastica_graph_mark(page, 1, 150);
          elastica_graph_zoom(page, 1);
        }
        graph.Follow();
        view.Show();
        bar.Show(session);
        QCOMPARE(session.droppedTicks() > 0, step.dropped);
        TimeBarsAgree(page, bar, step.what);
        GraphViewsAgree(page, view, step.what);
      }
      elastica_page_delete(page);
    }
  }
};

QTEST_MAIN(FrontEndsAgreeTest)
#include "front_ends_agree_test.moc"
