// The configuration store the application owns. Until the project's store is in the tree, a small
// store of the same interface stands in: flat JSON object of text and integer members on one line.
#pragma once

#if __has_include("foundation/onl_sum_config.h")
#include "foundation/onl_sum_config.h"
#else
#define QUILLET_CONFIG_STAND_IN 1

#include <map>
#include <string>

class OnlSumConfig {
public:
    OnlSumConfig() = default;
    virtual ~OnlSumConfig();
    OnlSumConfig(const OnlSumConfig&) = delete;
    OnlSumConfig& operator=(const OnlSumConfig&) = delete;

    int Load(const std::string& path, std::string& err) { return Open(path, err); }
    int Open(const std::string& path, std::string& err);
    int GetString(const std::string& key, std::string& value) const;
    int GetInt(const std::string& key, int& value) const;
    int SetString(const std::string& key, const std::string& value);
    int SetInt(const std::string& key, int value);
    int Save(std::string& err);
    void Close();

private:
    std::string m_path;
    int m_fd = -1;
    std::map<std::string, std::string> m_text;
    std::map<std::string, int> m_int;
};
#endif
