#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The consent of a supervisor or manager: true when `senha` is the supervisor's (RDB$SUP.PWD) or that of an
// active employee of role 5, checked in name order (the first match decides). A legacy MD5 value that
// matches is replaced by the salted form. Nothing is recorded; a failed read reads as no match. The digests
// are compared on worker threads at once (the stored values are read on `conexao` first).
bool SenhaSupervisorGerenteConfere(platform::db::Connection &conexao, const QString &senha);

} // namespace tavil::pos
