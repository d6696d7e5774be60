// The reading of a run's parts against the catalogue itself: every mistake's own output on the
// grader's inputs is named as that mistake and nothing else; every two mistakes of two parts
// are both said, each in its part, where each shows; and numbers printed in another format are
// judged at the precision printed, the format said alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "catalogue.hpp"
#include "judge.hpp"
#include "report.hpp"

namespace {

using wortel::grade::Loop;
using wortel::grade::Outcome;
using wortel::grade::Printed;

const std::vector<std::string> inputs = {
#include "separating.inc"
};

// The program of a learner who writes `loop`, graded on the grader's inputs.
wortel::grade::Program graded(const Loop& loop) {
    wortel::grade::Session session;
    session.inputs = inputs;
    wortel::grade::Program program;
    for (const std::string& input : inputs) {
        Printed printed;
        wortel::grade::run(loop, wortel::grade::typed_number(input), printed);
        Outcome outcome;
        outcome.output = wortel::grade::transcript(printed);
        if (printed.endless) outcome.end = Outcome::End::time_limit;  // cut by the guard
        program.judgements.push_back(
            wortel::grade::judge(input, outcome, wortel::grade::Language::en));
    }
    wortel::grade::summarize(program, session);
    return program;
}

std::set<std::string> ids(const wortel::grade::Program& program) {
    std::set<std::string> out;
    for (const wortel::grade::ProgramFinding& f : program.findings)
        if (f.id != "time-limit") out.insert(f.id);
    return out;
}

bool prints_alike(const Loop& a, const Loop& b) {
    return std::all_of(inputs.begin(), inputs.end(), [&](const std::string& input) {
        Printed x;
        Printed y;
        wortel::grade::run(a, wortel::grade::typed_number(input), x);
        wortel::grade::run(b, wortel::grade::typed_number(input), y);
        return wortel::grade::transcript(x) == wortel::grade::transcript(y);
    });
}

std::string part_name(const Loop& loop) {
    const auto part = static_cast<std::size_t>(wortel::grade::part_of(loop));
    return wortel::grade::part_names.at(part);
}

TEST(Parts, EveryMistakeIsNamedAloneWhereItShows) {
    for (const wortel::grade::Mistake& m : wortel::grade::catalogue()) {
        const wortel::grade::Program program = graded(m.loop);
        if (prints_alike(m.loop, Loop{})) {
            EXPECT_TRUE(program.exact) << m.id;
            continue;
        }
        EXPECT_EQ(ids(program), std::set<std::string>{m.id}) << m.id;
        for (const wortel::grade::ProgramFinding& f : program.findings) {
            if (f.id == m.id) {
                EXPECT_EQ(f.part, part_name(m.loop)) << m.id;
            }
        }
    }
}

// Two mistakes of two parts: each that shows (the two print otherwise than the other alone)
// is said in its part, and the verdict is never empty.
TEST(Parts, TwoMistakesOfTwoPartsAreBothSaid) {
    const std::vector<wortel::grade::Mistake>& all = wortel::grade::catalogue();
    int pairs = 0;
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            Loop both;
            if (!wortel::grade::combined(all[a].loop, all[b].loop, both)) continue;
            if (prints_alike(both, Loop{})) continue;
            ++pairs;
            const wortel::grade::Program program = graded(both);
            const std::string name = std::string(all[a].id) + " + " + all[b].id;
            ASSERT_FALSE(program.findings.empty()) << name;
            std::set<std::string> parts;
            for (const wortel::grade::ProgramFinding& f : program.findings) parts.insert(f.part);
            if (!prints_alike(both, all[b].loop)) {
                EXPECT_EQ(parts.count(part_name(all[a].loop)), 1U) << name;
            }
            if (!prints_alike(both, all[a].loop)) {
                EXPECT_EQ(parts.count(part_name(all[b].loop)), 1U) << name;
            }
        }
    }
    EXPECT_GT(pairs, 400);
}

// The program's own numbers in another format: exact numbers, the format said, once.
TEST(Parts, NumbersInAnotherFormatAreJudgedAtTheirPrecision) {
    for (const char* conversion : {"%.4f", "%g", "%e"}) {
        wortel::grade::Program program;
        wortel::grade::Session session;
        session.inputs = {"547"};
        Printed printed;
        wortel::grade::run(Loop{}, wortel::grade::typed_number("547"), printed);
        std::string output = " geef de wortelsq  \n we lossen op: x^2 - 547.000000 =0  \n";
        for (const std::array<double, 2>& ends : printed.trace) {
            std::array<char, 100> line{};
            const std::string format =
                std::string(" xl xr ") + conversion + " " + conversion + "\n";
            std::snprintf(line.data(), line.size(), format.c_str(), ends[0], ends[1]);
            output += line.data();
        }
        output += " wortel = 23.388065  onzekerheid = 0.000033 \ntype enter to continue";
        Outcome outcome;
        outcome.output = output;
        program.judgements.push_back(
            wortel::grade::judge("547", outcome, wortel::grade::Language::en));
        wortel::grade::summarize(program, session);
        EXPECT_EQ(ids(program), std::set<std::string>{"format"}) << conversion;
    }
}

}  // namespace
