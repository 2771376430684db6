#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::pos {

// Checks the station's receipt queue, prepares the voucher and sends it there once, with no dialog. Any
// failure is shown as information with every "[n]" made a line break; nothing else happens.
void ImprimeNaEstacao(platform::db::Connection &conexao, const QString &arquivoEstacao,
                      const std::function<std::unique_ptr<platform::report::Report>()> &prepara);

} // namespace tavil::pos
