#pragma once

#include "engine/json/JsonRecord.hpp"

#include <httplib.h>

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The analytics collector as the service behaves, on 127.0.0.1: it takes gzip bodies only,
// checks the signature against the secret and every required field, then answers. Scripted
// answers ("reply 503 three times") come before the honest ones.
class LocalCollector {
public:
    enum class Answer { Honest, Status400, Status401, Status503, Nothing };

    LocalCollector(std::string gameKey, std::string secretKey);
    ~LocalCollector();

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void Script(Answer answer, int times);
    void SetEnabled(bool enabled);

    // Events the collector accepted, in the order they arrived.
    std::vector<engine::Json> Accepted();
    int InitCount();
    int RequestCount();
    // Why each refused request was refused.
    std::vector<std::string> Refusals();

private:
    void Handle(const httplib::Request& request, httplib::Response& reply);
    // Empty when the events are all well formed.
    static std::string CheckEvents(const engine::Json& events);

    std::string _gameKey;
    std::string _secretKey;
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::deque<Answer> _script;
    bool _enabled = true;
    bool _stopping = false;
    std::vector<engine::Json> _accepted;
    std::vector<std::string> _refusals;
    int _inits = 0;
    int _requests = 0;
};
