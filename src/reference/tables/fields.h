#pragma once
// A row of a settings or unit table as column -> text, with the boxes'
// labels and the columns' widths.
#include <QString>
#include <map>
#include <vector>

namespace vendaro::reference {

using Fields = std::map<QString, QString>;

struct FieldDef {
    const char* column;
    const char* label;
    int width;
};

// The first text that does not fit its column (latin1, width), as the message
// naming the box; empty when all fit.
QString fieldsRefusal(const std::vector<FieldDef>& defs, const Fields& values);

}  // namespace vendaro::reference
