#pragma once
// A 2012 scale file for the tests, built from the first and last amounts.
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

QString rule2012File(const std::function<void(std::map<QString, std::map<int, int64_t>>&)>& change = {});
