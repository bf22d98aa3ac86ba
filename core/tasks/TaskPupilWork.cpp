// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tasks/TaskResults.h"

#include <algorithm>
#include <stdexcept>

// A pupil's attempts in the tasks window: each start of a code and number
// already started, and each "Ще раз", is a new attempt with new tasks.

namespace velitra {

TTaskSession& TPupilWork::Session() {
    if (!session_) {
        throw std::logic_error("no tasks started");
    }
    return *session_;
}

const TTaskSession& TPupilWork::Session() const {
    if (!session_) {
        throw std::logic_error("no tasks started");
    }
    return *session_;
}

const TTaskRequest& TPupilWork::Request() const {
    if (!request_) {
        throw std::logic_error("no tasks started");
    }
    return *request_;
}

bool TPupilWork::StartLeavesWork() const {
    return session_ && session_->Begun();
}

std::string TPupilWork::StartQuestion(const TTaskRequest& request) const {
    const std::string lost = "Розпочаті задачі буде втрачено. ";
    if (request_ && request_->Code.Key == request.Code.Key && request_->Pupil == request.Pupil) {
        return lost + "Почати нову спробу з іншими задачами?";
    }
    return lost + "Почати задачі для класу " + request.Code.Shown + ", номер " +
           std::to_string(request.Pupil) + "?";
}

void TPupilWork::Start(const TTaskRequest& request) {
    auto known = std::find_if(attempts_.begin(), attempts_.end(), [&request](const TAttempts& a) {
        return a.ClassKey == request.Code.Key && a.Pupil == request.Pupil;
    });
    if (known == attempts_.end()) {
        attempts_.push_back({request.Code.Key, request.Pupil, 0});
        known = attempts_.end() - 1;
    }
    const int attempt = ++known->Last;
    session_.emplace(MakeTaskSet(request.Code, request.Pupil, attempt, version_), attempt);
    request_ = request;
}

void TPupilWork::Again() {
    Start(Request());
}

std::string TPupilWork::ResultCode() const {
    const TTaskSession& session = Session();
    if (session.Stage() != TTaskSession::TStage::Finished) {
        throw std::logic_error("the tasks are not finished");
    }
    return EncodeResult(Request().Code,
                        {Request().Pupil, session.Attempt(), version_, session.Outcomes()});
}

std::string TPupilWork::ResultCodeText() const {
    return "Код результату: " + ResultCode() +
           ". Запишіть його на аркуші або прочитайте вчителеві.";
}

} // namespace velitra
