// The class as one page for the teacher: what the class got wrong and how often (a bar for
// each finding, which filters the table to its programs), then every program's row, which
// opens to the grader's sentences and the first lines that differ. One file that loads
// nothing: its style sheet and script are inline (class_report.css, class_report.js), allowed
// by their hashes in its content security policy, which holds when it is opened from the disk.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "report.hpp"

namespace wortel::grade {
namespace {

// class_report_css, class_report_js and their CSP sources ("'sha256-...'"), made by the build.
#include "class_report.inc"

// A finding as the table's rows name it to the script: its id, and its part after a slash
// where the id does not say it already ("texts").
std::string finding_key(const std::string& id, const std::string& part) {
    std::string key = part.empty() || part == id ? id : id + "/" + part;
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

std::string number(std::size_t n) { return std::to_string(n); }

// A length on a scale of 0 to 1000 for the SVG's coordinates.
std::string scaled(std::size_t part, std::size_t whole) {
    return number(whole == 0 ? 0 : ((part * 1000) + (whole / 2)) / whole);
}

std::string percent(std::size_t part, std::size_t whole) {
    return number(whole == 0 ? 0 : ((200 * part) + whole) / (2 * whole)) + "%";
}

std::string programs_word(std::size_t n, Language l) {
    return number(n) +
           (n == 1 ? tr(l, " program", " programma") : tr(l, " programs", " programma's"));
}

// The exact, not exact and not graded split: one bar of three parts, and its words.
std::string split(const Session& s, const Summary& summary) {
    const Language l = s.language;
    const std::size_t all = s.programs.size();
    const std::array<std::size_t, 3> counts = {summary.exact, summary.not_exact,
                                               summary.not_graded.size()};
    const std::array<const char*, 3> classes = {"exact", "not-exact", "not-graded"};
    const std::array<const char*, 3> words = {tr(l, "exact", "exact"),
                                              tr(l, "not exact", "niet exact"),
                                              tr(l, "not graded", "niet beoordeeld")};
    std::string bar =
        "<svg class=\"split\" viewBox=\"0 0 1000 20\" preserveAspectRatio=\"none\" "
        "aria-hidden=\"true\" focusable=\"false\">";
    std::string legend = "<ul class=\"legend\" id=\"split\">";
    std::size_t at = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        bar += "<rect class=\"" + std::string(classes[k]) + "\" x=\"" + scaled(at, all) +
               "\" width=\"" + scaled(counts[k], all) + "\" height=\"20\"/>";
        at += counts[k];
        legend += "<li class=\"" + std::string(classes[k]) + "\"><span class=\"swatch\"></span>" +
                  "<span class=\"count\">" + number(counts[k]) + "</span> " + words[k] + "</li>";
    }
    return legend + "</ul>\n" + bar + "</svg>\n";
}

// A bar for each finding: a button that filters the table to the programs that have it.
std::string bars(const Session& s, const Summary& summary) {
    const Language l = s.language;
    const std::size_t graded = summary.exact + summary.not_exact;
    if (summary.findings.empty()) {
        return "<p>" +
               std::string(tr(l, "No program has a finding.",
                              "Geen enkel programma heeft een bevinding.")) +
               "</p>\n";
    }
    std::string out = "<ul class=\"bars\" id=\"bars\">\n";
    for (const ClassFinding& f : summary.findings) {
        const std::string label = finding_label(f.id, f.part);
        const std::string sentence = finding_sentence(f.id, l);
        out += "<li><button type=\"button\" class=\"bar\" aria-pressed=\"false\" data-finding=\"" +
               markup_text(finding_key(f.id, f.part)) + "\" data-label=\"" + markup_text(label) +
               "\" data-count=\"" + number(f.programs.size()) + "\"><code class=\"id\">" +
               markup_text(label) +
               "</code><svg class=\"track\" viewBox=\"0 0 1000 10\" preserveAspectRatio=\"none\" "
               "aria-hidden=\"true\" focusable=\"false\"><rect width=\"" +
               scaled(f.programs.size(), graded) +
               "\" height=\"10\"/></svg><span class=\"count\">" +
               programs_word(f.programs.size(), l) + ", " + percent(f.programs.size(), graded) +
               "</span></button>";
        if (!sentence.empty() || !f.input.empty()) {
            out += "<p class=\"sentence\">" + markup_text(sentence);
            if (!f.input.empty())
                out += " <span class=\"first\">" +
                       markup_text(tr(l, "First at ", "Eerst bij ") + f.input) + "</span>";
            out += "</p>";
        }
        out += "</li>\n";
    }
    return out + "</ul>\n";
}

// Where the numbers first leave the program's: the first finding placed at a step of an input.
const ProgramFinding* numbers_leave(const Program& p) {
    const auto placed = std::find_if(p.findings.begin(), p.findings.end(),
                                     [](const ProgramFinding& f) { return !f.link.empty(); });
    return placed == p.findings.end() ? nullptr : &*placed;
}

std::string where_cell(const Program& p, const Session& s) {
    const ProgramFinding* f = numbers_leave(p);
    if (f == nullptr) return "<td role=\"cell\">\u2014</td>";
    std::string text = f->input;
    if (f->step > 0)
        text += tr(s.language, ", step ", ", stap ") + number(static_cast<std::size_t>(f->step));
    return "<td role=\"cell\"><a href=\"" + markup_text(f->link) + "\">" + markup_text(text) +
           "</a></td>";
}

// The sort key of that column: the input's place in the session, then the step; none last.
std::string where_key(const Program& p, const Session& s) {
    const ProgramFinding* f = numbers_leave(p);
    if (f == nullptr) return "";
    const auto input = std::find(s.inputs.begin(), s.inputs.end(), f->input) - s.inputs.begin();
    return number((static_cast<std::size_t>(input) * 1000) + static_cast<std::size_t>(f->step));
}

std::string verdict_text(const Program& p, Language l) {
    if (!p.problem.empty()) return tr(l, "not graded", "niet beoordeeld");
    if (p.exact) return tr(l, "exact", "exact");
    std::string ids;
    for (const ProgramFinding& f : p.findings)
        ids += (ids.empty() ? "" : " ") + finding_label(f.id, f.part);
    return ids;
}

// The program's findings, each with its sentence and where it first shows.
std::string findings_list(const Program& p, Language l) {
    if (p.findings.empty()) return "";
    std::string out = "<ul class=\"findings\">";
    for (const ProgramFinding& f : p.findings) {
        out += "<li><code>" + markup_text(finding_label(f.id, f.part)) +
               "</code>: " + markup_text(f.detail);
        if (!f.input.empty()) {
            std::string at = tr(l, "first at ", "eerst bij ") + f.input;
            if (f.step > 0)
                at += tr(l, ", step ", ", stap ") + number(static_cast<std::size_t>(f.step));
            out += f.link.empty()
                       ? " (" + markup_text(at) + ")"
                       : " (<a href=\"" + markup_text(f.link) + "\">" + markup_text(at) + "</a>)";
        }
        out += "</li>";
    }
    return out + "</ul>";
}

// An input's row of the table of first differences: what was found, and the line expected
// beside the line got (or, above 1048576, how the loop ended).
std::string difference_row(const Judgement& j, Language l) {
    std::string found;
    for (const Finding& f : j.findings)
        found += (found.empty() ? "" : ", ") + finding_label(f.id, f.part);
    if (found.empty() && j.exact) found = tr(l, "exact", "exact");
    std::string row = "<tr><th scope=\"row\">" + markup_text(j.input) + "</th><td>" +
                      markup_text(found) + "</td>";
    if (j.first_line == 0) return row + "<td colspan=\"3\">" + markup_text(j.ending) + "</td></tr>";
    return row + "<td>" + number(static_cast<std::size_t>(j.first_line)) + "</td><td><code>" +
           markup_text(j.expected) + "</code></td><td><code>" + markup_text(j.got) +
           "</code></td></tr>";
}

std::string differences(const Program& p, Language l) {
    std::string rows;
    for (const Judgement& j : p.judgements)
        if (!j.exact || !j.ending.empty()) rows += difference_row(j, l);
    if (rows.empty()) return "";
    std::string head;
    for (const char* column :
         {tr(l, "input", "invoer"), tr(l, "found", "gevonden"), tr(l, "line", "regel"),
          tr(l, "expected", "verwacht"), tr(l, "got", "gekregen")})
        head += "<th scope=\"col\">" + markup_text(column) + "</th>";
    return "<table class=\"lines\"><caption>" +
           markup_text(tr(l, "The first line that differs, at each input",
                          "De eerste regel die verschilt, bij elke invoer")) +
           "</caption><thead><tr>" + head + "</tr></thead><tbody>" + rows + "</tbody></table>";
}

// What the row opens to: the sentences, the first line that differs at each input, what the
// program wrote on its standard error, or why it could not be graded. In a template, which the
// row's opening puts in place: a class of 500 programs has far more of these elements than of
// its rows, and a browser styles and lays out none of a template's.
std::string details(const Program& p, const Session& s) {
    const Language l = s.language;
    if (!p.problem.empty()) {
        std::string out =
            "<p>" + markup_text(tr(l, "Not graded: ", "Niet beoordeeld: ") + p.problem) + "</p>";
        if (!p.compile_command.empty())
            out += "<p><code>" + markup_text(p.compile_command) + "</code></p>";
        if (!p.compile_output.empty()) out += "<pre>" + markup_text(p.compile_output) + "</pre>";
        return out;
    }
    std::string out = findings_list(p, l) + differences(p, l);
    for (const Judgement& j : p.judgements) {
        if (j.standard_error.empty()) continue;
        out += "<p>" + markup_text(tr(l, "Standard error at ", "Standaardfout bij ") + j.input) +
               ":</p><pre class=\"errors\">" + markup_text(shown_errors(j)) + "</pre>";
    }
    return out;
}

std::string program_rows(const Program& p, std::size_t index, const Session& s) {
    std::string findings;
    for (const ProgramFinding& f : p.findings)
        if (f.id != "not-graded")
            findings += (findings.empty() ? "" : " ") + finding_key(f.id, f.part);
    const std::string id = "program-" + number(index);
    const char* verdict = "not-graded";
    if (p.problem.empty()) verdict = p.exact ? "exact" : "not-exact";
    const std::string score = p.problem.empty() ? number(static_cast<std::size_t>(p.score)) : "";
    return "<tbody role=\"rowgroup\" class=\"" + std::string(verdict) + "\" data-findings=\"" +
           markup_text(findings) + "\" data-name=\"" + markup_text(p.name) + "\" data-score=\"" +
           score + "\" data-verdict=\"" + markup_text(verdict_text(p, s.language)) +
           "\" data-first=\"" + where_key(p, s) +
           "\">\n<tr role=\"row\"><th scope=\"row\" role=\"rowheader\"><button type=\"button\" "
           "class=\"open\" aria-expanded=\"false\" aria-controls=\"" +
           id + "\">" + markup_text(p.name) + "</button></th><td role=\"cell\">" +
           (score.empty() ? "\u2014" : score + "/" + number(s.inputs.size())) +
           "</td><td role=\"cell\">" + markup_text(verdict_text(p, s.language)) + "</td>" +
           where_cell(p, s) + "</tr>\n<tr role=\"row\" class=\"details\" id=\"" + id +
           "\" hidden><td role=\"cell\" colspan=\"4\"><template>" + details(p, s) +
           "</template></td></tr>\n</tbody>\n";
}

// A column's heading: a button that sorts by it (the rows come in the class's order).
std::string header_cell(const char* key, const char* label) {
    return std::string(
               "<th scope=\"col\" role=\"columnheader\"><button type=\"button\" data-key=\"") +
           key + "\">" + markup_text(label) + "</button></th>";
}

}  // namespace

std::string html_report(const Session& s) {
    const Language l = s.language;
    const Summary summary = summary_of(s);
    const std::size_t all = s.programs.size();
    std::string inputs;
    for (const std::string& input : s.inputs) inputs += (inputs.empty() ? "" : ", ") + input;
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"" + std::string(l == Language::nl ? "nl" : "en") +
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src " +
        std::string(class_report_css_source) + "; script-src " +
        std::string(class_report_js_source) + "; base-uri 'none'; form-action 'none'\">\n<title>" +
        markup_text(tr(l, "wortel-grade: ", "wortel-grade: ") + programs_word(all, l)) +
        "</title>\n<style>" + std::string(class_report_css) + "</style>\n</head>\n<body>\n<main>\n";
    out +=
        "<h1>" + markup_text(tr(l, "The class: ", "De klas: ") + programs_word(all, l)) + "</h1>\n";
    out += "<p class=\"about\">" +
           markup_text(tr(l, "Graded by wortel-grade on the inputs ",
                          "Beoordeeld door wortel-grade met de invoer ") +
                       inputs + ". " + tr(l, "Runs: ", "Uitvoering: ") + s.confinement) +
           "</p>\n";
    out += "<section aria-labelledby=\"glance\">\n<h2 id=\"glance\">" +
           markup_text(tr(l, "The class at a glance", "De klas in een oogopslag")) + "</h2>\n";
    out += split(s, summary);
    out += "<h3>" +
           markup_text(tr(l, "Findings, the most common first",
                          "Bevindingen, de meest voorkomende eerst")) +
           "</h3>\n<p class=\"hint\">" +
           markup_text(tr(
               l,
               "Each bar counts the programs graded that have the finding. Choose one to show its "
               "programs alone.",
               "Elke balk telt de beoordeelde programma's met die bevinding. Kies er een om "
               "alleen die programma's te tonen.")) +
           "</p>\n";
    out += bars(s, summary);
    out += "</section>\n<section aria-labelledby=\"programs-title\">\n<h2 id=\"programs-title\">" +
           markup_text(tr(l, "Programs", "Programma's")) + "</h2>\n";
    const std::string every = tr(l, "All programs are shown.", "Alle programma's staan er.");
    out += "<p id=\"shown\" role=\"status\" data-all=\"" + markup_text(every) + "\" data-some=\"" +
           markup_text(tr(l, "Shown: the {n} programs with {finding}.",
                          "Getoond: de {n} programma's met {finding}.")) +
           "\" data-one=\"" +
           markup_text(tr(l, "Shown: the program with {finding}.",
                          "Getoond: het programma met {finding}.")) +
           "\">" + markup_text(every) + "</p>\n<p><button type=\"button\" id=\"show-all\" hidden>" +
           markup_text(tr(l, "Show all programs", "Toon alle programma's")) + "</button></p>\n";
    // Its roles said, as the style sheet lays it out as a grid rather than a table.
    out +=
        "<table id=\"programs\" role=\"table\">\n<caption>" +
        markup_text(tr(l, "A program's name opens what was found; a column's heading sorts by it.",
                       "De naam van een programma opent wat er gevonden is; de kop van een kolom "
                       "sorteert erop.")) +
        "</caption>\n<thead role=\"rowgroup\"><tr role=\"row\">" +
        header_cell("name", tr(l, "Program", "Programma")) +
        header_cell("score", tr(l, "Score", "Score")) +
        header_cell("verdict", tr(l, "Verdict", "Oordeel")) +
        header_cell("first", tr(l, "Numbers first differ at", "Getallen wijken eerst af bij")) +
        "</tr></thead>\n";
    for (std::size_t i = 0; i < s.programs.size(); ++i) out += program_rows(s.programs[i], i, s);
    out += "</table>\n</section>\n</main>\n<script>" + std::string(class_report_js) +
           "</script>\n</body>\n</html>\n";
    return out;
}

}  // namespace wortel::grade
