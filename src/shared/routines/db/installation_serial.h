#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// The installation's serial (RDB$SUP.NSE_TAVIL), trimmed; empty when none is recorded.
QString SerialInstalacao(platform::db::Connection &conexao);

} // namespace tavil::shared
