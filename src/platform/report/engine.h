#pragma once
// The banded report engine: a layout, a result set and named variables make a
// page model.
//
// Bands: the title once at the start; the page header at the top of every
// page and the page footer at its foot; for each group, a header where its
// expression's value changes and a footer where it ends (a new page per group
// when the layout asks); the detail band once per row; the summary at the end.
// A band that does not fit in what is left of a page starts a new one.
#include <QString>
#include <functional>

#include "platform/db/resultset.h"
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "platform/report/pagemodel.h"

namespace vendaro::report {

struct RenderRequest {
    const Layout* layout = nullptr;
    const db::ResultSet* rows = nullptr;
    Variables variables;       // names the layout's expressions may use besides the columns
    FunctionTable functions;   // functions besides the built-in ones (terbilang, tanggal, ...)
    Progress progress;
};

struct RenderResult {
    bool ok = false;
    bool cancelled = false;
    QString error;   // in Indonesian, naming the layout file
    Document document;
};

RenderResult render(const RenderRequest& request);

}  // namespace vendaro::report
