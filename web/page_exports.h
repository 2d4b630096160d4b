// The page's exports that its time bar and graph read, declared for
// the native test that holds what they give to what the windows show.
// Every export is defined in page_exports.cpp, with what it does.
#pragma once

#include <cstddef>

struct ElasticaPage;

extern "C" {
ElasticaPage* elastica_page_new(int chain);
void elastica_page_delete(ElasticaPage* page);
const char* elastica_replay(ElasticaPage* page, const char* text, std::size_t size,
                            const char* name);
int elastica_tick(ElasticaPage* page);
void elastica_pause(ElasticaPage* page, int paused);
void elastica_seek(ElasticaPage* page, double sinceFirst);
void elastica_set_speed(ElasticaPage* page, int speed);
void elastica_set(ElasticaPage* page);
void elastica_graph_show(ElasticaPage* page, int shown);
const double* elastica_time_bar(ElasticaPage* page);
const char* elastica_time_bar_text(ElasticaPage* page);
const char* elastica_time_button(ElasticaPage* page);
const char* elastica_bring_back_help(ElasticaPage* page);
void elastica_bring_back(ElasticaPage* page);
void elastica_graph_follow(ElasticaPage* page);
const double* elastica_graph(ElasticaPage* page);
const int* elastica_graph_plot(ElasticaPage* page, int width, int height, int whole);
const double* elastica_bars(ElasticaPage* page);
const char* elastica_graph_words(ElasticaPage* page);
const char* elastica_bar_names(ElasticaPage* page);
void elastica_graph_bars(ElasticaPage* page, int parts);
const char* elastica_graph_choose(ElasticaPage* page, const char* text);
void elastica_graph_mark(ElasticaPage* page, int which, double tick);
const char* elastica_graph_marks(ElasticaPage* page);
void elastica_graph_zoom(ElasticaPage* page, int in);
const char* elastica_bar_figure(ElasticaPage* page, int part);
const char* elastica_graph_description(ElasticaPage* page);
const char* elastica_seam(ElasticaPage* page);
}
