// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/Tasks.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// One pupil's attempt at their tasks: two tries each, the solution after
// the second wrong one, the score at the end, first and second tries apart.

namespace velitra {

namespace {

// "7 з 10"
std::string OutOf(std::size_t part, std::size_t whole) {
    return std::to_string(part) + " з " + std::to_string(whole);
}

} // namespace

TTaskSession::TTaskSession(std::vector<TTask> tasks, int attempt)
    : tasks_(std::move(tasks)), attempt_(attempt), outcomes_(tasks_.size(), TOutcome::Wrong) {
    if (tasks_.empty()) {
        throw std::invalid_argument("a task session needs tasks");
    }
    if (attempt_ < 1) {
        throw std::invalid_argument("attempts are counted from 1");
    }
}

bool TTaskSession::Begun() const {
    return stage_ != TStage::Finished &&
           (current_ > 0 || stage_ != TStage::Answering || triesLeft_ < 2);
}

const TTask& TTaskSession::Current() const {
    if (stage_ == TStage::Finished) {
        throw std::logic_error("the tasks are finished");
    }
    return tasks_[current_];
}

TVerdict TTaskSession::Answer(std::string_view text, std::optional<TUnit> unit, int option) {
    if (stage_ != TStage::Answering) {
        throw std::logic_error("no task waits for an answer");
    }
    const TTask& task = tasks_[current_];
    const TVerdict verdict = CheckAnswer(task, text, unit, option);
    feedback_ = {VerdictText(task, verdict)};
    if (!SpendsTry(verdict)) {
        return verdict;
    }
    --triesLeft_;
    if (verdict == TVerdict::Right) {
        outcomes_[current_] = triesLeft_ == 1 ? TOutcome::FirstTry : TOutcome::SecondTry;
        stage_ = TStage::Solved;
    } else if (triesLeft_ > 0) {
        feedback_.push_back("Спробуйте ще раз.");
    } else {
        feedback_.insert(feedback_.end(), task.Solution.begin(), task.Solution.end());
        stage_ = TStage::Shown;
    }
    return verdict;
}

void TTaskSession::Next() {
    if (stage_ != TStage::Solved && stage_ != TStage::Shown) {
        throw std::logic_error("the current task is not done");
    }
    feedback_.clear();
    triesLeft_ = 2;
    ++current_;
    stage_ = current_ == tasks_.size() ? TStage::Finished : TStage::Answering;
}

TTaskSession::TChecked TTaskSession::Check(std::string_view text, std::optional<TUnit> unit,
                                           int option) {
    const TVerdict verdict = Answer(text, unit, option);
    if (stage_ != TStage::Solved) {
        return {verdict, TShown::SameTask};
    }
    std::vector<std::string> said = std::move(feedback_);
    Next();
    feedback_ = std::move(said);
    return {verdict, TShown::NextTask};
}

int TTaskSession::Score() const {
    return FirstTries() + SecondTries();
}

int TTaskSession::FirstTries() const {
    return static_cast<int>(std::count(outcomes_.begin(), outcomes_.end(), TOutcome::FirstTry));
}

int TTaskSession::SecondTries() const {
    return static_cast<int>(std::count(outcomes_.begin(), outcomes_.end(), TOutcome::SecondTry));
}

std::string TTaskSession::ProgressText() const {
    if (stage_ == TStage::Finished) {
        return "Кінець.";
    }
    const std::string progress = "Задача " + OutOf(current_ + 1, tasks_.size());
    return attempt_ == 1 ? progress : progress + ", спроба " + std::to_string(attempt_);
}

std::string TTaskSession::AttemptText() const {
    const std::string attempt = "Спроба " + std::to_string(attempt_);
    return attempt_ == 1 ? attempt + ": ці задачі є в ключі вчителя."
                         : attempt + ": нові задачі, у ключі вчителя — задачі спроби 1.";
}

std::string TriesScoreText(int firstTries, int secondTries, std::size_t tasks) {
    return std::to_string(firstTries) + " з першої спроби, " + std::to_string(secondTries) +
           " з другої, з " + std::to_string(tasks);
}

std::string TTaskSession::ScoreText() const {
    return TriesScoreText(FirstTries(), SecondTries(), tasks_.size());
}

std::vector<std::string> TTaskSession::ResultLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        const TOutcome outcome = outcomes_[i];
        lines.push_back(std::to_string(i + 1) + ". " +
                        (outcome == TOutcome::FirstTry ? "Правильно з першої спроби"
                         : outcome == TOutcome::SecondTry ? "Правильно з другої спроби"
                                                          : "Неправильно"));
    }
    return lines;
}

} // namespace velitra
