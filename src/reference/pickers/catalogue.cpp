/*
 * Gathers the picker configurations of the five families into one map and finds them by name,
 * whatever the letter case. The map is built at the first lookup and not changed afterwards, so
 * the pointers pickerConfig returns stay valid while the program runs.
 */
#include "reference/pickers/catalogue.h"

#include <map>

namespace vendaro::reference::pickers {

db::ResultSet read(PickerLogic& p, const QString& sql, const db::Params& params) {
    db::Connection* c = p.conn();
    return c ? c->query(sql, params) : db::ResultSet();
}

namespace {

const std::map<QString, PickerConfig, CaseInsensitiveLess>& catalogue() {
    static const auto all = [] {
        std::vector<PickerConfig> v;
        addRatePickers(v);
        addCodeListPickers(v);
        addUnitPickers(v);
        addLocationPickers(v);
        addEmployeePickers(v);
        std::map<QString, PickerConfig, CaseInsensitiveLess> m;
        // The first configuration of a name wins, since emplace leaves an existing entry alone.
        for (PickerConfig& c : v) m.emplace(c.name, std::move(c));
        return m;
    }();
    return all;
}

}  // namespace

const PickerConfig* pickerConfig(const QString& name) {
    auto it = catalogue().find(name.trimmed());
    return it == catalogue().end() ? nullptr : &it->second;
}

QStringList pickerNames() {
    QStringList out;
    for (const auto& [k, v] : catalogue()) out << k;
    return out;
}

}  // namespace vendaro::reference::pickers
