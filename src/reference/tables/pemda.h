#pragma once
// The installation's PEMDA row as its three editors keep it. No editor
// creates or deletes the row; without it they change nothing.
#include <optional>
#include <vector>

#include "platform/db/connection.h"
#include "reference/tables/fields.h"
#include "reference/tables/params.h"

namespace vendaro::reference {

enum class PemdaEditor { Pemda1, Pemda, Pemdaform };

// The boxes of an editor, in screen order, with their labels.
const std::vector<FieldDef>& pemdaFields(PemdaEditor e);

inline const char* kNoPemda = "DATA PEMDA BELUM ADA";

std::optional<Fields> readPemda(db::Connection& conn, db::ExecResult* status = nullptr);
// Writes the editor's columns (pemda1 also NOREK_PEMDA from NOREK_DAU and
// AKTIF 1; pemdaform AKTIF 1); TGLBATAS must be 0 to 31.
StoreOutcome savePemda(db::Connection& conn, PemdaEditor e, const Fields& values);

}  // namespace vendaro::reference
